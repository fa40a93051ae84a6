#pragma once

#include "base/Cores.h"
#include "platform/media/Composition.h"
#include "platform/media/Error.h"
#include "platform/media/FileType.h"
#include "platform/media/encoding/PartPlan.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace AV {

/// The box that the exported picture is fitted into, or sound alone.
enum class ExportPreset { Size640x480, Size960x540, Size1280x720, SoundOnly };

enum class ExportStatus { Unknown, Waiting, Exporting, Completed, Failed, Cancelled };

/// Renders a composition to a file with H.264 and stereo AAC, once, on threads of its own. The file
/// appears (replacing any other) only when the export completes. The queries and `Cancel` may be called
/// on any thread.
class ExportSession {
public:
    /// The picture is encoded in at most `parts` at once (as for `PlanParts`), by default as many as the machine gains
    /// from.
    ExportSession(std::shared_ptr<const Composition> composition, ExportPreset preset,
                  int parts = PartsFor(Base::UsableCores()));
    /// Exports one whole file. Probes it, so not for the main thread.
    ExportSession(const std::string& url, ExportPreset preset, int parts = PartsFor(Base::UsableCores()));
    /// Cancels a running export and waits for it to clear up.
    ~ExportSession();

    const Composition& GetComposition() const { return *_composition; }
    /// The preferred type first.
    std::vector<FileType> SupportedFileTypes() const;

    /// Returns at once. `done` runs on the export's thread when the status is final, however the export
    /// ended; it may hold, and drop, the last reference to the session.
    void Start(const std::string& outputUrl, FileType type, std::function<void()> done = {});
    void Cancel();
    /// Blocks until the status of a started export is final.
    void Wait() const;

    ExportStatus Status() const { return _status; }
    /// From 0 to 1.
    float Progress() const { return _progress; }
    /// Empty unless the status is `Failed`.
    Error GetError() const;

private:
    ExportStatus Run(const std::string& outputUrl, FileType type);

    const std::shared_ptr<const Composition> _composition;
    const ExportPreset _preset;
    const int _parts;
    std::atomic<ExportStatus> _status = ExportStatus::Unknown;
    std::atomic<float> _progress = 0;
    Error _error; ///< Written before the status becomes `Failed`, and never after.
    std::stop_source _stop;
    std::thread _thread;
};

} // namespace AV
