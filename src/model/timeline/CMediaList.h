#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The file behind one media of an exported project.
struct CMediaInfo {
    std::string source;      ///< A path, or the URL of a library item.
    std::string archiveName; ///< Empty when the source has no extension.
    int mediaID = -1;
    int64_t fileID = 0; ///< Counts from 1; the project itself is file 0.
};

/// The files that must travel with a project. Media of one source share a file id and a name.
class CMediaList {
public:
    /// Gives the entry its file id. False, and nothing is added, when its media is listed already.
    bool AddMedia(CMediaInfo info);
    void Clear() { *this = {}; }

    int Count() const { return static_cast<int>(_entries.size()); }
    const CMediaInfo& operator[](int index) const { return _entries.at(static_cast<size_t>(index)); }

private:
    std::vector<CMediaInfo> _entries;
    int64_t _nextFileID = 1;
};
