#include "base/FontAliases.h"

#include "base/Text.h"

namespace Base {
namespace {

// clang-format off
constexpr FontAlias kAliases[] = {
    // name                          family              bold   italic
    {"HelveticaNeue-CondensedBold", "Roboto Condensed", true,  false},
    {"HelveticaNeue",               "Roboto",           false, false},
    {"HelveticaNeue-Bold",          "Roboto",           true,  false},
    {"Helvetica",                   "Roboto",           false, false},
    {"Helvetica-Bold",              "Roboto",           true,  false},
    {"Arial",                       "Liberation Sans",  false, false},
    {"ArialMT",                     "Liberation Sans",  false, false},
    {"Arial-BoldMT",                "Liberation Sans",  true,  false},
    {"Arial-ItalicMT",              "Liberation Sans",  false, true},
    {"Arial-BoldItalicMT",          "Liberation Sans",  true,  true},
};
// clang-format on

} // namespace

std::optional<FontAlias> FindFontAlias(std::string_view name)
{
    for (const FontAlias& alias : kAliases) {
        if (EqualsIgnoringCase(alias.name, name))
            return alias;
    }
    return std::nullopt;
}

std::string WithoutFoundry(std::string_view name)
{
    const size_t open = name.find(" [");
    const size_t close = name.find(']', open);
    if (open == name.npos || close == name.npos)
        return std::string(name);
    return std::string(name.substr(0, open)).append(name.substr(close + 1));
}

} // namespace Base
