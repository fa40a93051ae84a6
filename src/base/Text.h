#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Despite their names, these two convert between UTF-8 and one code point per element.
/// Text that is not valid gives an empty result.
std::wstring PI_utf8toutf16(std::string_view utf8);
std::string PI_utf16toutf8(std::wstring_view wide);

/// Nothing here depends on the user's locale, so all of it is fit for files, SQL and shaders.
namespace Base {

/// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatArguments(const char* format, va_list arguments);

/// The shortest text that reads back as exactly this number.
std::string NumberToText(double number);

/// The whole text as a number; blanks around it are allowed.
std::optional<double> ParseDouble(std::string_view text);
std::optional<int64_t> ParseInteger(std::string_view text);

/// The number that the text begins with, or 0, as atof and atoll read it.
double LeadingDouble(std::string_view text);
int64_t LeadingInteger(std::string_view text);

/// Cuts off the fraction; 0 for what is not a number or does not fit.
int64_t TruncateToInteger(double number);

std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Splits at each of the separator characters. Empty fields are kept; an empty text has no fields.
std::vector<std::string> Split(std::string_view text, std::string_view separators);

/// These two know the ASCII letters only.
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace Base
