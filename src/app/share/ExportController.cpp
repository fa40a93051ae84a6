#include "app/share/ExportController.h"

#include "app/globals/Alerts.h"
#include "app/globals/IEditor.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "app/share/ArchiveExportProgress.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "base/Text.h"
#include "model/timeline/IClip.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/ITrack.h"
#include "ovalink/UploadManager.h"
#include "platform/desktop/IdleTimer.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "render/IRender.h"
#include "render/composition/CompositionServices.h"

namespace {

constexpr double kPollInterval = 0.1;
constexpr int kMostRestarts = 3;
constexpr QSizeF kPanelSize(300, 204);

/// Dims the page under it, and keeps its panel in the middle.
class Backdrop : public UI::View {
public:
    using View::View;

protected:
    void layoutSubviews() override { subviews().front()->setCenter(bounds().center()); }
};

std::vector<ClipHandle> unrenderedClips(const TimelineModel::ITimeline& timeline)
{
    std::vector<ClipHandle> clips;
    const TrackHandle track = timeline.GetTrackForType(TimelineModel::ttPrimaryVideo, 0);
    for (long index = 0; index < track->GetClipCount(); ++index) {
        if (const ClipHandle clip = track->GetClip(index); clip->IsRenderRequired() && !clip->IsRendered())
            clips.push_back(clip);
    }
    return clips;
}

} // namespace

ExportController::ExportController()
    : _timeline(globals().getTimeline())
    , _renderer(globals().getRMRender())
{
    globals().setIsExporting(true);
}

ExportController::~ExportController()
{
    globals().setIsExporting(false);
    if (_archiveProgress)
        _archiveProgress->cancel();
    releaseExportSession();
    _renderer->Shutdown();
}

void ExportController::loadView()
{
    setView(std::make_shared<Backdrop>(UI::Screen::bounds()));
    view()->setObjectName("exportPopover");
    view()->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.7f));

    const auto panel = view()->add(QRectF({}, kPanelSize));
    panel->add<UI::ImageView>(KivGlobals::popoverBackground())->setFrame(panel->bounds());
    _textLabel = addLabel(*panel, {12, 0, 276, 44}, 21);
    _detailLabel = addLabel(*panel, {20, 58, 260, 24}, 16);
    _objectLabel = addLabel(*panel, {20, 82, 260, 20}, 13);
    _objectLabel->setTextColor(UI::Theme::kDimText);
    _objectLabel->setLineBreak(UI::LineBreak::TruncateMiddle);

    _progressBar = panel->add<UI::ProgressView>(QRectF(24, 112, 252, 9));
    KivGlobals::setProgressStyle(*_progressBar);

    _cancelButton = panel->add<UI::Button>(QRectF(90, 146, 120, 40));
    _cancelButton->setObjectName("cancelExport");
    _cancelButton->setTitle(localized("CANCEL"));
    _cancelButton->setEnabled(false);
    KivGlobals::setPopoverButtonStyle(*_cancelButton, 16);
    connect(_cancelButton.get(), &UI::Button::tapped, this, &ExportController::cancelExport);
    _textLabel->setText(localized("EXPORTTITLE"));
}

std::shared_ptr<UI::Label> ExportController::addLabel(UI::View& panel, const QRectF& frame, double fontSize)
{
    const auto label = panel.add<UI::Label>(frame);
    KivGlobals::setLabelStyle(*label, fontSize, Qt::AlignHCenter);
    return label;
}

void ExportController::viewDidAppear()
{
    Platform::SetIdleTimerDisabled(true);
    PI_LOG(AREA_UIAPP, LOG_WARN, "IdleTimerDisabled - ExportController viewDidAppear");
}

void ExportController::viewDidDisappear()
{
    Platform::SetIdleTimerDisabled(false);
    PI_LOG(AREA_UIAPP, LOG_WARN, "IdleTimerEnabled - ExportController viewDidDisappear");
}

void ExportController::showPhase(const QString& title, const QString& detail)
{
    view()->setHidden(false);
    if (!_alertHold)
        _alertHold.emplace();
    _textLabel->setText(title);
    _detailLabel->setText(detail);
    _objectLabel->setText({});
    _progressBar->setProgress(0);
    setBusy(true);
}

void ExportController::setBusy(bool busy)
{
    _progressBar->setAlpha(busy ? 1 : 0);
    _cancelButton->setEnabled(busy);
    if (!busy)
        _exportTimer.Stop();
}

void ExportController::giveWayToAlert()
{
    view()->setHidden(true);
    setBusy(false);
    _alertHold.reset();
    _work.reset();
}

void ExportController::setOutputFile(const char* extension)
{
    _outputFileName = Base::ReplaceAll(_timeline->GetName(), "/", "-") + extension;
    _outputPath = PI_Paths_BuildDocPath(_outputFileName);
}

void ExportController::renderTimelineWithPresetName(const std::string& presetName, ExportType exportType)
{
    _presetName = presetName;
    _exportType = exportType;
    _exportStarted = false;
    setOutputFile(".mov");
    showPhase(localized("EXPORTTITLE"), localized("RENDERING"));
    _work.emplace("the export of " + _outputFileName);
    submitRenderJobs();
}

void ExportController::publishTimelineWithPresetName(const std::string& presetName,
                                                     std::shared_ptr<UploadManager> publisher)
{
    _uploadManager = std::move(publisher);
    renderTimelineWithPresetName(presetName, ExportType::Upload);
}

void ExportController::renderTimelineClips()
{
    _exportType = ExportType::RenderOnly;
    showPhase(localized("RENDERTITLE"), localized("RENDERING"));
    submitRenderJobs();
}

void ExportController::submitRenderJobs()
{
    for (const ClipHandle& clip : unrenderedClips(*_timeline)) {
        if (_exportType != ExportType::RenderOnly || clip->GetAssetType() != LibraryModel::atPhoto)
            _renderer->SubmitJob(clip, _timeline, {});
    }
    _exportTimer.StartRepeating(kPollInterval, [this] { timerExport(); });
}

void ExportController::timerExport()
{
    if (_renderer->HasJobs())
        _progressBar->setProgress(_renderer->GetCurrentJobProgress());
    else if (_exportStarted)
        _progressBar->setProgress(_exportSession ? _exportSession->Progress() : 0);
    else if (_exportType == ExportType::RenderOnly)
        finishRendering();
    else
        startExportSession();
}

void ExportController::startExportSession()
{
    // A title that could not be rendered would come out as a black gap in a movie that claims to be whole.
    if (std::ranges::any_of(unrenderedClips(*_timeline), &TimelineModel::IClip::IsIMG))
        return exportFailed({Base::Localized("EXPORT_RENDER_FAILED"), Base::Localized("EXPORT_CHECK_DISK")});

    _exportStarted = true;
    _detailLabel->setText(localized("EXPORTING"));
    PI_CreateIOSCompositionForExport(_timeline, {0, 600}, _timeline->GetTimelineDuration(), _presetName,
                                     _lifetime.Guard(std::bind_front(&ExportController::didCreateExportSession, this)));
}

void ExportController::didCreateExportSession(std::shared_ptr<AV::ExportSession> session)
{
    if (!session)
        return endWithError({Base::Localized("EXPORT_NO_SESSION")});

    _exportSession = std::move(session);
    _missingClips = RenderModel::MissingClips::Of(_timeline);
    // The movie is written under a hidden name and replaces the older one only when it is whole: an export that does
    // not finish leaves the documents folder with the last one that did.
    PI_LOG(AREA_UIEXPORT, LOG_DETAIL, "startExportEssion %s", _outputPath.c_str());
    PI_LOG(AREA_UIEXPORT, LOG_DETAIL, "Starting async export");
    _exportSession->Start(Base::PathToFileURL(_outputPath), AV::FileType::QuickTime,
                          [complete = _lifetime.Guard([this] { completeExport(); })] {
                              PI_LOG(AREA_UIEXPORT, LOG_DETAIL, "Reached completion block");
                              Base::MainQueue().Async(complete);
                          });
}

void ExportController::completeExport()
{
    const bool isCompleted = _exportSession->Status() == AV::ExportStatus::Completed;
    const AV::Error error = _exportSession->GetError();
    releaseExportSession();
    if (!isCompleted)
        return exportFailed(error);

    setBusy(false);
    _work.reset();
    deliverMovie();
}

void ExportController::exportFailed(const AV::Error& error)
{
    if (_restartCount++ < kMostRestarts)
        return renderTimelineWithPresetName(_presetName, _exportType);

    PI_LOG(AREA_UIEXPORT, LOG_ERROR, "Error in export %s", error.description.c_str());
    endWithError(error);
}

void ExportController::releaseExportSession()
{
    if (!_exportSession)
        return;
    _exportSession->Cancel();
    PI_ReleaseIOSCompositionForExport(std::exchange(_exportSession, nullptr));
}

void ExportController::cancelExport()
{
    if (_archiveProgress) {
        _archiveProgress->cancel();
    } else if (_exportSession || _exportType == ExportType::DesktopProject) {
        viewRemove();
    } else if (_uploadManager && _uploadManager->isSending()) {
        _uploadManager->cancelUpload();
    } else {
        _renderer->CancelAllJobs();
        _renderer->Shutdown();
        finishRendering();
    }
}

void ExportController::finishRendering()
{
    globals().editor()->finishRender();
    globals().postUpdateTimeline(this, tuFullRefresh);
    globals().setCurrentTime(globals().getCurrentTime(), this);
    globals().editor()->setRenderView(nullptr);
    viewRemove();
}

void ExportController::endWithAlert(const QString& title, const QString& message)
{
    giveWayToAlert();
    showNotice(title, message, {this, [this](int) { viewRemove(); }});
}

void ExportController::endWithError(const AV::Error& error)
{
    endWithAlert(localized("ERROR"), QString::fromStdString(error.description + "\n" + error.suggestion).trimmed());
}

void ExportController::viewRemove()
{
    _lifetime.Invalidate();
    _exportTimer.Stop();
    releaseExportSession();
    view()->removeFromSuperview();
    _alertHold.reset();
    _work.reset();
}
