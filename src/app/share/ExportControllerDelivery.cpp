#include "app/share/ExportController.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "model/timeline/ITimeline.h"
#include "ovalink/UploadManager.h"
#include "platform/library/MediaFolders.h"
#include "platform/library/PhotoLibrary.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ProgressView.h"

namespace {

constexpr double kCameraRollSettlingSeconds = 0.25;

/// "Pictures/Camera Roll/Trip.mov".
std::string placeInCameraRoll(const std::string& url)
{
    const std::string path = Platform::InstalledMediaFolders().PathForURL(url).value_or(url);
    const std::string mediaFolder = Base::ParentFolder(Base::ParentFolder(path));
    return Base::FileName(mediaFolder) + path.substr(mediaFolder.size());
}

} // namespace

void ExportController::endWithSuccess(const QString& title, const QString& message)
{
    const QString note = missingClipsNote();
    endWithAlert(title, note.isEmpty() ? message : message + "\n\n" + note);
}

QString ExportController::missingClipsNote() const
{
    const auto [pictures, sounds] = _missingClips;
    QStringList sentences;
    if (pictures == 1)
        sentences << localized("EXPORT_MISSING_CLIP");
    else if (pictures > 1)
        sentences << localized("EXPORT_MISSING_CLIPS", {std::to_string(pictures)});
    if (sounds == 1)
        sentences << localized("EXPORT_MISSING_SOUND");
    else if (sounds > 1)
        sentences << localized("EXPORT_MISSING_SOUNDS", {std::to_string(sounds)});

    if (pictures + sounds == 1)
        sentences << localized("EXPORT_MISSING_MEND");
    else if (pictures + sounds > 1)
        sentences << localized("EXPORT_MISSING_MENDS");
    return sentences.join(' ');
}

void ExportController::deliverMovie()
{
    if (_exportType == ExportType::Upload)
        startPublisherUpload();
    else if (_exportType == ExportType::Mail)
        composeMail({.attachmentPath = QString::fromStdString(_outputPath)});
    else
        writeVideoToAlbum();
}

void ExportController::writeVideoToAlbum()
{
    if (!Platform::CanSaveMovieToCameraRoll(_outputPath))
        return endWithError({Base::Localized("CAMERAROLL_REFUSED", {_outputPath})});

    const auto didSave = [this](const std::string& url, const std::optional<AV::Error>& error) {
        if (error) {
            PI_LOG(AREA_UIEXPORT, LOG_ERROR, "Error in saving to camera roll %s", error->description.c_str());
            return endWithError(*error);
        }
        // The library must hear of the movie even if the popover has been closed by then.
        const UI::Callback<> startUpdateCameraRoll{&globals(),
                                                   [] { globals().checkAndUpdateFromCameraRollOnly(true); }};
        Base::MainQueue().After(kCameraRollSettlingSeconds, startUpdateCameraRoll);
        endWithSuccess(localized("SHARECOMPLETE"), localized("CAMERAROLLCOMPLETE", {placeInCameraRoll(url)}));
    };
    _work.emplace("the copy of " + _outputFileName + " into the camera roll");
    Platform::SaveMovieToCameraRoll(_outputPath, _lifetime.Guard(didSave));
}

void ExportController::composeMail(Platform::Mail mail)
{
    Platform::MailComposer& composer = Platform::MailComposer::Current();
    if (!composer.CanSendMail())
        return didFinishMail(Platform::MailResult::Failed);

    mail.subject = QString::fromStdString(_timeline->GetName());
    composer.Compose(mail, _lifetime.Guard(std::bind_front(&ExportController::didFinishMail, this)));
}

void ExportController::didFinishMail(Platform::MailResult result)
{
    if (result == Platform::MailResult::Failed)
        endWithError({Base::Localized("EMAIL_FAILED"),
                      _exportType == ExportType::Mail ? Base::Localized("EXPORT_FILE_IS_AT", {_outputPath}) : ""});
    else if (result == Platform::MailResult::Sent && _exportType == ExportType::Mail)
        endWithSuccess(localized("SHARECOMPLETE"), localized("EMAILCOMPLETE"));
    else if (const QString note = missingClipsNote(); !note.isEmpty())
        endWithAlert(localized("EXPORT_MISSING_TITLE"), note);
    else
        viewRemove();
}

void ExportController::startPublisherUpload()
{
    const QString provider = QString::fromStdString(_uploadManager->uploadProvider()->name);
    showPhase(localized("PUBLISHINGTITLE"), localized("UPLOADING_TO") + " " + provider);
    _uploadManager->setDelegate(this);
    _work.emplace("the upload of " + _outputFileName + " to " + provider.toStdString());
    _uploadManager->startUploadFile(Base::PathToFileURL(_outputPath));
}

void ExportController::uploadStatus(UploadManager&, const UploadStatus& status)
{
    _progressBar->setProgress(double(status.UMUploadBytesWritten) / double(status.UMUploadTotalBytes));
}

void ExportController::didFinishUpload(UploadManager& manager, bool ok, const std::optional<OLError>& error)
{
    const std::string& provider = manager.uploadProvider()->name;
    setBusy(false);
    if (ok) {
        manager.setDelegate(nullptr);
        PI_Paths_RemoveFile(_outputPath);
        endWithSuccess(localized("SHARECOMPLETE"),
                       localized("UPLOADCOMPLETE_TO") + " " + QString::fromStdString(provider));
    } else if (error->code == OLErrorUserCancelled) {
        discardMovie();
    } else {
        const auto& reason = error->localizedFailureReason;
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "Publish to %s failed\n  Failure reason:%s", provider.c_str(),
               (error->localizedDescription + (reason ? "\n\n" + *reason : "")).c_str());
        askToRetryUpload();
    }
}

void ExportController::askToRetryUpload()
{
    const auto answer = [this](int index) { index == 1 ? startPublisherUpload() : discardMovie(); };
    giveWayToAlert();
    UI::Alert::show(localized("ERROR"), localized("UPLOAD_FAILED"), {localized("NO"), localized("YES")},
                    {this, answer});
}

void ExportController::discardMovie()
{
    PI_Paths_RemoveFile(_outputPath);
    viewRemove();
}
