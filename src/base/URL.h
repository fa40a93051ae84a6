#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Percent-escapes what may not stand in the path of a URL. "/" stays.
std::string PI_Paths_GetEscapedString(std::string_view text);

bool PI_Paths_IsFileURL(std::string_view text);

/// Empty for anything but a file URL of this machine that has a path.
std::optional<std::string> PI_Paths_FileURLToPath(std::string_view url);

namespace Base {

/// The file URL of an absolute path. The only way to make one: stored URLs are compared byte by byte.
std::string PathToFileURL(std::string_view path);

/// Escapes all but letters, digits, "-._~" and the characters of `keep`.
std::string PercentEscape(std::string_view text, std::string_view keep = {});

/// A "%" that begins no escape stays as it is.
std::string PercentUnescape(std::string_view text);

} // namespace Base
