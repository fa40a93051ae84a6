#pragma once

#include <string>

/// All that has been logged, at every level. This test program links its own `PI_LOG` in place of the real one,
/// whose thresholds are fixed.
std::string& CapturedLog();
