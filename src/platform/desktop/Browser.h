#pragma once

class QUrl;

namespace Platform {

/// An http or https address.
bool IsWebAddress(const QUrl& url);

/// Hands a web or mail address to the user's own program for it. Any other kind is refused: it could start anything.
bool OpenInBrowser(const QUrl& url);

} // namespace Platform
