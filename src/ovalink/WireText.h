#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text on its way into a request, or out of one and into the log.

/// `text` as the content of an XML element. Control characters that XML cannot carry are left out.
std::string xmlEscaped(std::string_view text);

/// `text` with every occurrence of a secret masked: as it stands, and as XML or a URL would carry it.
std::string maskingSecrets(std::string text, const std::vector<std::string>& secrets);

/// XML text with all between the first and the last mention of the element `name` masked. It is not parsed, so
/// this also hides the secret of a document that is broken or still escaped.
std::string maskingElement(const std::string& xml, std::string_view name);
