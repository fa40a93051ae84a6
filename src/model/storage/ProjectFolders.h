#pragma once

#include <string>

namespace TimelineModel {

inline constexpr const char* kProjectsFolder = "Projects";

/// SQLite keeps a file with this ending beside a project during a step, and after a crash.
inline constexpr std::string_view kJournalSuffix = "-journal";

std::string ProjectPath(const std::string& name);

/// Removes the project's file and journal. False when there was no such file.
bool RemoveProjectFile(const std::string& path);

/// The part of a rendered movie's URL that names its project.
std::string RenderFolderInURL(const std::string& projectName);

/// Deletes the file only when it lies in a render folder: the URL may come from a project file of anybody's making.
void RemoveRenderedMovie(const std::string& url);

} // namespace TimelineModel
