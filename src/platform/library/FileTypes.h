#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// What a file's name says that it holds.
enum class FileKind { Other, Photo, Video, Sound, Playlist };

FileKind KindOfFile(std::string_view path);

/// The uniform type identifier that goes with the file's extension, such as "public.jpeg"; empty when it is unknown.
std::string TypeIdentifierOfFile(std::string_view path);

/// The usual extension of a type, without a dot; empty when the type is unknown.
std::string PreferredExtension(std::string_view typeIdentifier);

} // namespace Platform
