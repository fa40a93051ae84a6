#include "model/timeline/CMediaList.h"

#include <algorithm>

bool CMediaList::AddMedia(CMediaInfo info)
{
    if (std::ranges::find(_entries, info.mediaID, &CMediaInfo::mediaID) != _entries.end())
        return false;

    const auto sameSource = std::ranges::find(_entries, info.source, &CMediaInfo::source);
    if (sameSource == _entries.end()) {
        info.fileID = _nextFileID++;
    } else {
        info.fileID = sameSource->fileID;
        info.archiveName = sameSource->archiveName;
    }
    _entries.push_back(std::move(info));
    return true;
}
