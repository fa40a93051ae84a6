#pragma once

#include "img/engine/ArchiveItem.h"

#include <optional>

/// Archive items to and from XML text: the engine's only use of the XML library.
namespace IMGEngine::ArchiveXML {

enum class Encoding { AsDeclared, UTF8 };

/// UTF-8 without indentation; byte blocks become hexadecimal CDATA sections. Empty on failure.
std::string Write(const ArchiveItem& root);

/// Nothing when the text is not well-formed.
std::optional<ArchiveItem> Read(std::string_view text, Encoding encoding);

} // namespace IMGEngine::ArchiveXML
