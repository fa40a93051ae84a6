#include "platform/media/ExportSession.h"

#include "base/Assert.h"
#include "platform/media/encoding/Exporter.h"

#include <future>

namespace AV {
namespace {

std::optional<PixelSize> BoxOf(ExportPreset preset)
{
    constexpr std::optional<PixelSize> kBoxes[] = {PixelSize{640, 480}, PixelSize{960, 540}, PixelSize{1280, 720},
                                                   std::nullopt};
    return kBoxes[int(preset)];
}

} // namespace

ExportSession::ExportSession(std::shared_ptr<const Composition> composition, ExportPreset preset, int parts)
    : _composition(std::move(composition))
    , _preset(preset)
    , _parts(parts)
{
    KIV_ASSERT(_composition);
}

ExportSession::ExportSession(const std::string& url, ExportPreset preset, int parts)
    : _composition(std::make_shared<const Composition>(Composition::OfFile(url)))
    , _preset(preset)
    , _parts(parts)
    , _error(Probe(url)->error)
{
}

ExportSession::~ExportSession()
{
    Cancel();
    if (_thread.get_id() == std::this_thread::get_id())
        _thread.detach();
    else if (_thread.joinable())
        _thread.join();
}

std::vector<FileType> ExportSession::SupportedFileTypes() const
{
    if (_preset == ExportPreset::SoundOnly)
        return {FileType::M4A};
    return {FileType::QuickTime, FileType::Mpeg4, FileType::M4V};
}

void ExportSession::Start(const std::string& outputUrl, FileType type, std::function<void()> done)
{
    KIV_ASSERT(_status == ExportStatus::Unknown);
    _status = ExportStatus::Waiting;

    // The thread may end the session's life, and must not do so before `_thread` is set.
    std::promise<void> isSet;
    _thread = std::thread([this, outputUrl, type, done = std::move(done), mayRun = isSet.get_future()] {
        mayRun.wait();
        _status = ExportStatus::Exporting;
        _status = Run(outputUrl, type);
        _status.notify_all();
        if (done)
            done();
    });
    isSet.set_value();
}

ExportStatus ExportSession::Run(const std::string& outputUrl, FileType type)
{
    if (!_error.description.empty())
        return ExportStatus::Failed;

    Exporter exporter(*_composition, BoxOf(_preset), outputUrl, type, _parts);
    if (exporter.Run(_stop.get_token(), [this](float progress) { _progress = progress; })) {
        _progress = 1;
        return ExportStatus::Completed;
    }
    if (_stop.stop_requested())
        return ExportStatus::Cancelled;
    _error = exporter.GetError();
    return ExportStatus::Failed;
}

void ExportSession::Cancel()
{
    _stop.request_stop();
}

void ExportSession::Wait() const
{
    _status.wait(ExportStatus::Waiting);
    _status.wait(ExportStatus::Exporting);
}

Error ExportSession::GetError() const
{
    return _status == ExportStatus::Failed ? _error : Error{};
}

} // namespace AV
