#pragma once

#include "base/URL.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where things live, and whole-file operations. Paths are UTF-8. Any thread; nothing throws.

std::string PI_Paths_GetDocumentsPath();
std::string PI_Paths_GetContentPath();
std::string PI_Paths_GetAppDataPath();
std::string PI_Paths_BuildDocPath(std::string_view name);
std::string PI_Paths_BuildDocSubFolderPath(std::string_view folder, std::string_view name, bool createFolder);
std::string PI_Paths_BuildLibPath(std::string_view name);

/// Takes a path or a file URL.
bool PI_Paths_FileExists(const std::string& pathOrURL);

/// Removes a file, or a folder with its contents. Links are removed, never followed.
bool PI_Paths_RemoveFile(const std::string& path);

/// Fails when the target exists.
bool PI_Paths_MoveFile(const std::string& from, const std::string& to);

/// The file's text as UTF-8, whether it is stored so, as UTF-16 with a byte order mark, or as Latin-1.
std::optional<std::string> PI_Paths_StringFromFileURL(const std::string& url);

/// Paths and file URLs are stored with "?{app}" in place of the container folder, so that it can move.
std::string PI_Paths_FullToToken(std::string_view pathOrURL);
std::string PI_Paths_TokenToFull(std::string_view stored);

/// These two touch nothing and answer false for a name that is no plain file name.
bool PI_Paths_DeleteRenderFilesForProject(const std::string& projectName);
bool PI_Paths_RenameRenderFilesForProject(const std::string& oldName, const std::string& newName);

namespace Base {

/// The folder that holds the render folders of all projects.
std::string RenderFilesFolder();

/// Where a project's rendered movies go; not created. Empty for a name that is no plain file name.
std::optional<std::string> RenderFolderOfProject(std::string_view projectName);

/// Whether the name stands for exactly one entry inside a folder: not empty, "." or "..", no "/", not too long.
bool IsPlainFileName(std::string_view name);

std::string JoinPath(std::string_view folder, std::string_view name);
std::string ParentFolder(std::string_view path);
std::string FileName(std::string_view path);
std::string FileStem(std::string_view path);

/// Without the dot.
std::string FileExtension(std::string_view path);

bool IsFolder(const std::string& path);

/// Also makes the folders above it. True when the folder is there afterwards.
bool CreateFolder(const std::string& path);

/// The names in a folder, in byte order; none when it cannot be read.
std::vector<std::string> ListFolder(const std::string& path);

} // namespace Base
