#pragma once

#include <functional>
#include <string>

namespace AV {

/// Answers the path of the file behind a "library:" URL, or an empty string. Called on any thread.
using LibraryResolver = std::function<std::string(const std::string& url)>;

/// Installs the resolver for the whole process; an empty one finds nothing.
void SetLibraryResolver(LibraryResolver resolver);

/// The local file that a file URL, a "library:" URL or an absolute path names; empty for anything
/// else. Every `url` parameter of the media engine goes through here.
std::string ResolvePath(const std::string& url);

} // namespace AV
