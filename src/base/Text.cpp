#include "base/Text.h"

#include "base/PlainLocale.h"

#include <algorithm>
#include <boost/locale/encoding_utf.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

template <typename To, typename From>
std::basic_string<To> Transcode(std::basic_string_view<From> text)
{
    namespace conv = boost::locale::conv;
    try {
        return conv::utf_to_utf<To>(text.data(), text.data() + text.size(), conv::stop);
    } catch (const conv::conversion_error&) {
        return {};
    }
}

template <typename Number>
std::optional<Number> Parse(std::string_view text, bool whole)
{
    text = Base::Trim(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);

    Number number{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    if (error != std::errc() || (whole && end != last))
        return std::nullopt;
    return number;
}

char Lower(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

} // namespace

std::wstring PI_utf8toutf16(std::string_view utf8)
{
    return Transcode<wchar_t>(utf8.substr(0, utf8.find('\0')));
}

std::string PI_utf16toutf8(std::wstring_view wide)
{
    return Transcode<char>(wide);
}

namespace Base {

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatArguments(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatArguments(const char* format, va_list arguments)
{
    const PlainLocale plain;
    char* characters = nullptr;
    const int length = vasprintf(&characters, format, arguments);
    if (length < 0)
        return {};
    const std::unique_ptr<char, decltype(&std::free)> owner(characters, std::free);
    return {characters, static_cast<size_t>(length)};
}

std::string NumberToText(double number)
{
    char digits[32];
    return {digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr};
}

std::optional<double> ParseDouble(std::string_view text)
{
    return Parse<double>(text, true);
}

std::optional<int64_t> ParseInteger(std::string_view text)
{
    return Parse<int64_t>(text, true);
}

double LeadingDouble(std::string_view text)
{
    return Parse<double>(text, false).value_or(0);
}

int64_t LeadingInteger(std::string_view text)
{
    return Parse<int64_t>(text, false).value_or(0);
}

int64_t TruncateToInteger(double number)
{
    return std::abs(number) < 0x1p63 ? static_cast<int64_t>(number) : 0;
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    for (size_t found; !from.empty() && (found = text.find(from)) != text.npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, std::string_view separators)
{
    std::vector<std::string> fields;
    if (text.empty())
        return fields;
    for (size_t found; (found = text.find_first_of(separators)) != text.npos;) {
        fields.emplace_back(text.substr(0, found));
        text.remove_prefix(found + 1);
    }
    fields.emplace_back(text);
    return fields;
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), Lower);
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

} // namespace Base
