#pragma once

#include "base/Progress.h"

#include <memory>
#include <string>

namespace TimelineModel {
class ITimeline;
}

namespace ArchiveModel {

/// Writes one project with all its media into the single file that the desktop editor imports.
class IEasyKivArchive {
public:
    virtual ~IEasyKivArchive() = default;

    /// Answers at once. The work and all reports happen on the archive queue, and the project must not change until
    /// the last of them: `psDone` with an empty text, `psError` with a message, or `psStopped` (with the path when the
    /// file cannot be created, with an empty text after a cancel). The routines that copy a file report the same three
    /// statuses before that, with the file's path or URL. A failed or cancelled archive stays as far as it was written.
    virtual bool StartWritingTimeline(std::shared_ptr<TimelineModel::ITimeline> timeline, std::string fileName,
                                      std::string path, ProgressCallback callback) = 0;
};

std::shared_ptr<IEasyKivArchive> CreateEasyKivArchive();

} // namespace ArchiveModel
