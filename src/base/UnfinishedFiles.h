#pragma once

#include <string>

/// The one rule for files that the program writes where a user can see them: such a file is written under a hidden
/// name, or none, and takes its real name in one step once it is whole. What a killed run left under such a name is
/// removed at the next start.
namespace Base {

/// A new hidden name in the folder of `path`, so that renaming to `path` is one step. It carries the writer's process
/// id, which tells a sweep of a folder that several programs share whether the writer has ended.
std::string UnfinishedPathFor(const std::string& path);

/// Removes what killed runs left under such names, in the folder and below. For the container, whose lock keeps any
/// other run of the program out: nothing may be writing there.
void RemoveUnfinishedFiles(const std::string& folder);

/// Removes what runs that have ended left under such names directly in a folder of the user's, such as the camera
/// roll, which another run of the program, on another container, may be writing into. Also takes what older versions
/// left there, as ".kiv-PID.part".
void RemoveUnfinishedFilesOfEndedRuns(const std::string& folder);

} // namespace Base
