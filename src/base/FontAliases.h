#pragma once

#include <optional>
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

} // namespace Base
