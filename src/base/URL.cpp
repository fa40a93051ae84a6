#include "base/URL.h"

#include "base/Text.h"

#include <charconv>

namespace {

constexpr std::string_view kFileScheme = "file:";

bool IsUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~';
}

} // namespace

std::string PI_Paths_GetEscapedString(std::string_view text)
{
    return Base::PercentEscape(text, "!$&'()*+,/:;=@");
}

bool PI_Paths_IsFileURL(std::string_view text)
{
    return Base::EqualsIgnoringCase(text.substr(0, kFileScheme.size()), kFileScheme);
}

std::optional<std::string> PI_Paths_FileURLToPath(std::string_view url)
{
    if (!PI_Paths_IsFileURL(url))
        return std::nullopt;
    url.remove_prefix(kFileScheme.size());

    if (url.starts_with("//localhost/"))
        url.remove_prefix(std::string_view("//localhost").size());
    else if (url.starts_with("//"))
        url.remove_prefix(2);

    std::string path = Base::PercentUnescape(url);
    if (!path.starts_with('/') || path.find('\0') != path.npos)
        return std::nullopt;
    return path;
}

namespace Base {

std::string PathToFileURL(std::string_view path)
{
    return "file://" + PI_Paths_GetEscapedString(path);
}

std::string PercentEscape(std::string_view text, std::string_view keep)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(c) || keep.find(c) != keep.npos)
            escaped += c;
        else
            escaped += {'%', digits[byte >> 4], digits[byte & 15]};
    }
    return escaped;
}

std::string PercentUnescape(std::string_view text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            plain += static_cast<char>(byte);
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

} // namespace Base
