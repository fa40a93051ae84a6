#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Base {

struct FontAlias {
    std::string_view name;
    std::string_view family;
    bool bold = false;
    bool italic = false;
};

/// The installed face that stands for a font name. Interface and titles share this table, so that they agree.
std::optional<FontAlias> FindFontAlias(std::string_view name);

/// Qt tells two foundries of one family apart by a tag after the family, "C059 [urw] Bold", which fontconfig does not
/// know. The name without it, "C059 Bold", stands for the same face in both. Stored scenes may hold tagged names.
std::string WithoutFoundry(std::string_view name);

} // namespace Base
