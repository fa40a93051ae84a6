#include "ovalink/WireText.h"

#include "base/URL.h"

#include <boost/algorithm/string/replace.hpp>

namespace {

const std::string mask = "********";

}

std::string xmlEscaped(std::string_view text)
{
    std::string escaped;
    for (const char character : text) {
        if (character == '&')
            escaped += "&amp;";
        else if (character == '<')
            escaped += "&lt;";
        else if (character == '>')
            escaped += "&gt;";
        else if (static_cast<unsigned char>(character) >= ' '
                 || std::string_view("\t\n\r").find(character) != text.npos)
            escaped += character;
    }
    return escaped;
}

std::string maskingSecrets(std::string text, const std::vector<std::string>& secrets)
{
    for (const std::string& secret : secrets) {
        for (const std::string& spelling : {xmlEscaped(secret), Base::PercentEscape(secret), secret})
            boost::replace_all(text, spelling, mask);
    }
    return text;
}

std::string maskingElement(const std::string& xml, std::string_view name)
{
    const size_t first = xml.find(name);
    if (first == std::string::npos)
        return xml;

    const size_t last = xml.rfind(name);
    return xml.substr(0, first + name.size()) + ">" + mask + (last != first ? "</" + xml.substr(last) : "");
}
