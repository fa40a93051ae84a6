#pragma once

#include <string>

namespace AV {

/// A new hidden name under which to write the movie `path`. It lies in the same folder, so that renaming is one step.
std::string UnfinishedPathFor(const std::string& path);

/// Removes what a killed process left under such names, in the folder and below. Nothing may be writing there.
void RemoveUnfinishedMovies(const std::string& folder);

} // namespace AV
