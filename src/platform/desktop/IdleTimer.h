#pragma once

namespace Platform {

/// While the idle timer is disabled, the desktop is asked not to blank or lock the screen. Never waits for it, and
/// does without where there is no such service. Main thread only.
void SetIdleTimerDisabled(bool disabled);
bool IsIdleTimerDisabled();

} // namespace Platform
