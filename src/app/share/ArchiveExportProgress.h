#pragma once

#include "base/Progress.h"

#include <atomic>
#include <mutex>

/// The archive writer's last report, on its way from the archive queue to the main thread; and the way back for a
/// cancel.
class ArchiveExportProgress {
public:
    struct Report {
        ProgressStatus status = psCopyingFile;
        std::string message;
        float progress = 0;

        /// The routines that copy a file report `psDone` too, but with that file's name.
        bool isWritten() const { return status == psDone && message.empty(); }
    };

    ProgressResponse ExportArchiveProgressCallback(ProgressStatus status, const std::string& message, float progress)
    {
        const std::lock_guard lock(_mutex);
        _report = {status, message, progress};
        return _isCancelled ? prStop : prContinue;
    }

    Report report() const
    {
        const std::lock_guard lock(_mutex);
        return _report;
    }

    void cancel() { _isCancelled = true; }
    bool isCancelled() const { return _isCancelled; }

private:
    mutable std::mutex _mutex; ///< Guards the report.
    Report _report;
    std::atomic<bool> _isCancelled = false;
};
