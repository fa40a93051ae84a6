#pragma once

#include <functional>
#include <string>

enum ProgressStatus {
    psArchiving = 1,
    psExportingAsset = 2,
    psCopyingFile = 3,
    psCopyingAsset = 4,
    psDone = 5,
    psValidating = 6,
    psError = 7,
    psStopped = 8,
};

enum ProgressResponse { prContinue = 0, prStop = 1 };

/// Hears of a long job on the job's own thread. The fraction runs from 0 to 1. May be empty.
using ProgressCallback = std::function<ProgressResponse(ProgressStatus, const std::string& text, float fraction)>;
