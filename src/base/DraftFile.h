#pragma once

#include "base/File.h"

#include <string>

namespace Base {

/// A new file in a folder of the user's, which has no name there until it is whole: a run killed while writing it
/// leaves nothing behind. Where the file system cannot hold a file without a name, the draft has a hidden one of
/// `UnfinishedPathFor`, for the next start to sweep. Removed unless published. One thread at a time.
class DraftFile {
public:
    /// Whether it opened shows in `File`; errno says why not.
    explicit DraftFile(const std::string& folder);
    ~DraftFile();
    DraftFile(const DraftFile&) = delete;
    DraftFile& operator=(const DraftFile&) = delete;

    /// Null when the draft could not be opened.
    const FileHandle& File() const { return _file; }

    enum class Existing { Keep, Replace };

    /// Makes sure that all the data arrived, then gives the draft the name `path` in its folder, in one step. With
    /// `Existing::Keep`, a file already of that name stays, and publishing fails with EEXIST. On failure errno says
    /// why, and the draft may be published again under another name.
    bool Publish(const std::string& path, Existing existing);

private:
    bool Link(const std::string& path) const;

    FileHandle _file;
    /// Empty while the draft has no name.
    std::string _namedPath;
    bool _isPublished = false;
};

} // namespace Base
