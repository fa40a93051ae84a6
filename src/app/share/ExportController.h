#pragma once

#include "app/globals/Handles.h"
#include "app/globals/IRenderPage.h"
#include "base/Lifetime.h"
#include "base/Timer.h"
#include "base/WorkUnderWay.h"
#include "ovalink/UploadManagerDelegate.h"
#include "platform/desktop/Mail.h"
#include "platform/media/Error.h"
#include "platform/ui/Alert.h"
#include "render/composition/MissingClips.h"

class ArchiveExportProgress;

namespace AV {
class ExportSession;
}
namespace ArchiveModel {
class IEasyKivArchive;
}
namespace RenderModel {
class IRender;
}
namespace UI {
class Button;
class Label;
class ProgressView;
} // namespace UI

enum class ExportType { CameraRoll = 0, Mail = 1, Upload = 2, DesktopProject = 3, RenderOnly = 4 };

/// The export popover, and the one run that it shows: it renders the project's clips, writes the movie and delivers
/// it; or only renders; or writes the project archive. It covers a page (`coverWithPage`) and closes itself, and
/// whatever it has started finds it gone after that.
class ExportController : public IRenderPage, private UploadManagerDelegate {
public:
    ExportController();
    ~ExportController() override;

    /// For the camera roll or for mail.
    void renderTimelineWithPresetName(const std::string& presetName, ExportType exportType);
    void publishTimelineWithPresetName(const std::string& presetName, std::shared_ptr<UploadManager> publisher);
    void renderTimelineClips() override;
    void exportToZentavo();

    void viewDidAppear() override;
    void viewDidDisappear() override;

protected:
    void loadView() override;

private:
    // The popover, rendering and exporting: ExportController.cpp
    std::shared_ptr<UI::Label> addLabel(UI::View& panel, const QRectF& frame, double fontSize);
    void showPhase(const QString& title, const QString& detail);
    void setBusy(bool busy);
    /// Stops the progress and takes the panel off the screen, so that the alert that follows stands alone.
    void giveWayToAlert();
    void setOutputFile(const char* extension);
    void submitRenderJobs();
    void timerExport();
    void startExportSession();
    void didCreateExportSession(std::shared_ptr<AV::ExportSession> session);
    void completeExport();
    void exportFailed(const AV::Error& error);
    void releaseExportSession();
    void cancelExport();
    void finishRendering();
    /// An alert whose "OK" closes the popover.
    void endWithAlert(const QString& title, const QString& message);
    void endWithError(const AV::Error& error);
    void viewRemove();

    // Delivering the movie: ExportControllerDelivery.cpp
    /// The alert that ends a run which delivered its movie, which also says what stands in for missing clips.
    void endWithSuccess(const QString& title, const QString& message);
    /// What the movie shows where clips are missing, and what the user can do; empty when none were.
    QString missingClipsNote() const;
    void deliverMovie();
    void writeVideoToAlbum();
    void composeMail(Platform::Mail mail);
    void didFinishMail(Platform::MailResult result);
    void startPublisherUpload();
    void uploadStatus(UploadManager& manager, const UploadStatus& status) override;
    void didFinishUpload(UploadManager& manager, bool ok, const std::optional<OLError>& error) override;
    void askToRetryUpload();
    void discardMovie();

    // The project archive: ExportControllerArchive.cpp
    void performExportToZentavo();
    void timerExportZentavo();
    void didWriteArchive();
    void copyToCloud();
    void didPublishArchive(const std::optional<std::string>& link);
    void emailICloudInstructions(const std::string& link);

    const TimelineHandle _timeline;
    const std::shared_ptr<RenderModel::IRender> _renderer;

    std::shared_ptr<UI::Label> _textLabel;
    std::shared_ptr<UI::Label> _detailLabel;
    std::shared_ptr<UI::Label> _objectLabel;
    std::shared_ptr<UI::ProgressView> _progressBar;
    std::shared_ptr<UI::Button> _cancelButton;

    ExportType _exportType = ExportType::RenderOnly;
    std::string _presetName;
    std::string _outputFileName;
    std::string _outputPath;
    bool _exportStarted = false; ///< The session has been asked for.
    std::shared_ptr<AV::ExportSession> _exportSession;
    RenderModel::MissingClips _missingClips; ///< Those of the project that the session was made of.
    int _restartCount = 0;
    std::shared_ptr<UploadManager> _uploadManager;

    std::shared_ptr<ArchiveModel::IEasyKivArchive> _kivArchive;
    std::shared_ptr<ArchiveExportProgress> _archiveProgress; ///< Null before and after the writing.
    bool _exportToICloud = false;

    /// While the panel shows the run's progress, other alerts wait; its own show once it has given way to them.
    std::optional<UI::Alert::Hold> _alertHold;
    /// What the run is doing that a quit would drop: from the export until the movie or archive is delivered.
    std::optional<Base::WorkUnderWay> _work;
    Base::Timer _exportTimer;
    Base::Lifetime _lifetime;
};
