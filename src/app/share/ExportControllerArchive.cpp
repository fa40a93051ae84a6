// The project archive for the desktop editor: written into Documents, and on request moved into the synced folder.

#include "app/share/ExportController.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "app/share/ArchiveExportProgress.h"
#include "archive/IEasyKivArchive.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "model/timeline/ITimeline.h"
#include "platform/desktop/SyncedFolder.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr double kPollInterval = 0.1;
constexpr double kWaitingBarStep = 0.01;

Base::Queue& cloudQueue()
{
    static Base::SerialQueue queue("com.veskor.cloudQueue");
    return queue;
}

QString detailFor(ProgressStatus status)
{
    switch (status) {
    case psArchiving:
        return localized("EXPORT_WRITEPROJECT");
    case psExportingAsset:
        return localized("EXPORT_EXPORTMEDIA");
    case psCopyingFile:
        return localized("EXPORT_WRITEMEDIA");
    case psCopyingAsset:
        return localized("EXPORT_COPYMEDIA");
    case psValidating:
        return localized("EXPORT_VALIDATE");
    case psError:
        return localized("EXPORT_FAILURE");
    default:
        return {};
    }
}

/// Answers the archive's public link. On the cloud queue.
std::optional<std::string> publish(const Platform::SyncedFolder& folder, const std::string& path)
{
    PI_LOG(AREA_UIEXPORT, LOG_DETAIL, "iCloud toURL = %s", Base::JoinPath(folder.path, Base::FileName(path)).c_str());
    if (!folder.MoveIn(path)) {
        const int reason = errno;
        PI_LOG(AREA_UIEXPORT, LOG_ERROR, "iCloud setUbiquitous returned NO");
        PI_LOG(AREA_UIEXPORT, LOG_ERROR, "iCloud error (setUbiquitous) %s", std::strerror(reason));
        return std::nullopt;
    }

    const auto link = folder.PublicLink(Base::FileName(path));
    if (link)
        PI_LOG(AREA_UIEXPORT, LOG_DETAIL, "icloud publish url=%s", link->c_str());
    else
        PI_LOG(AREA_UIEXPORT, LOG_ERROR, "iCloud error (URLForPublishingUbiquitousItemAtURL) %s", "the file is gone");
    return link;
}

std::string escapedForHtml(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

} // namespace

void ExportController::exportToZentavo()
{
    enum Choice { Cancel, Documents, Cloud };
    const auto answer = [this](int choice) {
        _exportToICloud = choice == Cloud;
        choice == Cancel ? viewRemove() : performExportToZentavo();
    };

    giveWayToAlert();
    if (globals().isICloudAvailable()) {
        UI::Alert::show(localized("EXPORT_ZENTAVO"), localized("EXPORT_CHOICEDETAIL"),
                        {localized("CANCEL"), localized("EXPORT_ITUNES"), localized("EXPORT_ICLOUD")}, {this, answer});
    } else {
        UI::Alert::show(localized("EXPORT_ZENTAVO"), localized("EXPORT_INFODETAIL"),
                        {localized("CANCEL"), localized("OK")}, {this, answer});
    }
}

void ExportController::performExportToZentavo()
{
    _exportType = ExportType::DesktopProject;
    showPhase(localized("EXPORTZENTAVOTITLE"), {});
    // An archive of an earlier export stays until the new one is whole and takes its name, so that a run that fails
    // or is cancelled does not cost the user the last one.
    setOutputFile(".zprj");

    _archiveProgress = std::make_shared<ArchiveExportProgress>();
    _work.emplace("the archive " + _outputFileName);
    _kivArchive = ArchiveModel::CreateEasyKivArchive();
    _kivArchive->StartWritingTimeline(
        _timeline, _outputFileName, _outputPath,
        std::bind_front(&ArchiveExportProgress::ExportArchiveProgressCallback, _archiveProgress));
    _exportTimer.StartRepeating(kPollInterval, [this] { timerExportZentavo(); });
}

void ExportController::timerExportZentavo()
{
    const ArchiveExportProgress::Report report = _archiveProgress->report();
    _detailLabel->setText(detailFor(report.status));
    _objectLabel->setText(QString::fromStdString(Base::PercentUnescape(Base::FileName(report.message))));
    _progressBar->setProgress(report.progress);

    if (report.isWritten())
        didWriteArchive();
    else if (report.status != psError && report.status != psStopped)
        return;
    else if (_archiveProgress->isCancelled())
        viewRemove();
    else
        endWithError({Base::Localized("EXPORT_FAILURE"), Base::Localized("EXPORT_CHECK_DISK")});
}

void ExportController::didWriteArchive()
{
    _archiveProgress.reset();
    if (_exportToICloud)
        copyToCloud();
    else
        endWithAlert(localized("EXPORT_SUCCESS"), localized("EXPORT_SUCCESSMESSAGE", {_outputPath}));
}

void ExportController::copyToCloud()
{
    showPhase(localized("EXPORTZENTAVOTITLE"), localized("PROGRESS_WAIT"));
    _exportTimer.StartRepeating(kPollInterval, [this] {
        _progressBar->setProgress(_progressBar->progress() >= 1 ? 0 : _progressBar->progress() + kWaitingBarStep);
    });

    const Platform::SyncedFolder folder{PI_Paths_FileURLToPath(globals().icloudURL()).value_or(""),
                                        globals().icloudLinkPrefix()};
    const auto done = _lifetime.Guard(std::bind_front(&ExportController::didPublishArchive, this));
    _work.emplace("the move of " + _outputFileName + " into the synced folder");
    cloudQueue().Async(
        [folder, path = _outputPath, done] { Base::MainQueue().Async(std::bind_front(done, publish(folder, path))); });
}

void ExportController::didPublishArchive(const std::optional<std::string>& link)
{
    if (!link)
        return endWithAlert(localized("EXPORT_FAILURE"), localized("EXPORT_ICLOUDFAILURE", {_outputPath}));
    if (!Platform::MailComposer::Current().CanSendMail())
        return endWithAlert(localized("EXPORT_SUCCESS"), localized("EXPORT_SUCCESSICLOUDNOEMAIL", {*link}));

    giveWayToAlert();
    const auto answer = [this, link](int index) { index == 1 ? emailICloudInstructions(*link) : viewRemove(); };
    UI::Alert::show(localized("EXPORT_SUCCESS"), localized("EXPORT_SUCCESSICLOUD", {*link}),
                    {localized("OK"), localized("EXPORT_EMAILINSTRUCTIONS")}, {this, answer});
}

void ExportController::emailICloudInstructions(const std::string& link)
{
    composeMail(
        {.htmlBody = localized("EXPORT_EMAILBODY", {escapedForHtml(_timeline->GetName()), escapedForHtml(link)})});
}
