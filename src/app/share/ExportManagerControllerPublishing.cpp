// From a provider's row to the start of the export: the login, the setup page, and the user's choices there.

#include "app/share/ExportManagerController.h"

#include "app/globals/Alerts.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "app/share/ExportPublisherController.h"
#include "base/Log.h"
#include "base/Text.h"
#include "model/timeline/ITimeline.h"
#include "ovalink/OLProviderList.h"
#include "ovalink/UploadManager.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ReleasePool.h"
#include "render/composition/CompositionServices.h"

namespace {

constexpr char kPublishPermission[] = "publish_stream";

bool endsIn(const QUrl& url, const char* lastComponent)
{
    return url.adjusted(QUrl::StripTrailingSlash).fileName().compare(lastComponent, Qt::CaseInsensitive) == 0;
}

void showCannotConnect()
{
    showNotice(localized("CANTSHARE"), QString::fromStdString(OLError::localized("CANNOT CONNECT TO WEB SERVICE")));
}

} // namespace

void ExportManagerController::exportToPublisher(const std::string& providerName, UI::IndexPath row)
{
    abandonSetup();
    _exportTableIndexPath = row;
    _uploadManager =
        UploadManager::uploadManagerForProvider(globals().publishingProviderList()->providerForName(providerName));
    if (!_uploadManager)
        return showNotice(localized("CANTSHARE"),
                          QString::fromStdString(providerName) + " " + localized("ISNOTSUPPORTED"));

    _uploadManager->preloadLastMetadata();
    if (const std::string name = globals().getTimeline()->GetName(); !name.empty())
        _uploadManager->setUploadTitle(name);
    _uploadManager->setFormatList({"360p", "480p", "720p"});
    _uploadManager->setDelegate(this);
    _publisherSetupActive = true;
    setRowActivity(true);

    if (!needsSocialSession())
        _uploadManager->setupUploadTransaction();
    else if (socialSession().isSessionValid())
        didFinishLogin(SocialSession::LoginResult::LoggedIn);
    else
        socialSession().authorize(kPublishPermission);
}

bool ExportManagerController::needsSocialSession() const
{
    return Base::EqualsIgnoringCase(_uploadManager->uploadProvider()->name, "facebook");
}

SocialSession& ExportManagerController::socialSession()
{
    if (!globals().facebook()) {
        const UI::Callback<SocialSession::LoginResult> done{
            this, std::bind_front(&ExportManagerController::didFinishLogin, this)};
        globals().setFacebook(std::make_shared<SocialSession>(OLSettings().textForSetting("FacebookAppId"), done));
    }
    return static_cast<SocialSession&>(*globals().facebook());
}

void ExportManagerController::didFinishLogin(SocialSession::LoginResult result)
{
    if (!_publisherSetupActive || !needsSocialSession())
        return;

    if (result == SocialSession::LoginResult::LoggedIn) {
        _uploadManager->setAuthToken(socialSession().accessToken());
        _uploadManager->setupUploadTransaction();
        return;
    }

    const bool cancelled = result == SocialSession::LoginResult::Cancelled;
    PI_LOG(AREA_PUBLISHING, LOG_INFO, "Facebook Login %s", cancelled ? "cancelled" : "failed");
    setRowActivity(false);
    if (!cancelled)
        showNotice(localized("CANTSHARE"),
                   localized("CANT_LOGIN_TO") + " " + QString::fromStdString(_uploadManager->uploadProvider()->name));
}

void ExportManagerController::didSetupUpload(UploadManager&, bool ok, const std::string& metadataUrl)
{
    if (!_publisherSetupActive)
        return;
    if (!ok) {
        setRowActivity(false);
        return showCannotConnect();
    }

    _exportPublisherController = std::make_shared<ExportPublisherController>(
        QUrl::fromEncoded(QByteArray::fromStdString(metadataUrl)),
        QUrl(QString::fromStdString(OLSettings().serverUrl())).host(), _webViewArea->bounds(),
        ExportPublisherController::Delegate{
            .isAnswer = std::bind_front(&ExportManagerController::isSetupAnswer, this),
            .didAnswer = std::bind_front(&ExportManagerController::setupPageDidAnswer, this),
            .didFinishFirstLoad = std::bind_front(&ExportManagerController::setupPageDidLoad, this),
        });
}

void ExportManagerController::setupPageDidLoad(bool succeeded)
{
    if (!_exportPublisherController)
        return;
    if (!succeeded) {
        removePublisherView();
        _uploadManager->releaseUploadTransaction();
        return showCannotConnect();
    }

    const auto& page = _exportPublisherController->view();
    page->setFrame(_webViewArea->bounds());
    page->setFlexibility(UI::View::FlexibleSize);
    _webViewArea->addSubview(page);
    _webViewArea->setHidden(false);
    _tablePlaceholder->setHidden(true);
    setRowActivity(false);
}

bool ExportManagerController::isSetupAnswer(const QUrl& url) const
{
    return _publisherSetupActive && (endsIn(url, "startexport") || (endsIn(url, "switchuser") && needsSocialSession()));
}

void ExportManagerController::setupPageDidAnswer(const QUrl& url)
{
    if (!_publisherSetupActive)
        return;
    if (endsIn(url, "startexport")) {
        _uploadManager->getUploadMetadata();
        return;
    }

    _uploadManager->releaseUploadTransaction();
    _uploadManager->setAuthToken(std::nullopt);
    removePublisherView();
    setRowActivity(true);
    socialSession().logout();
    socialSession().authorize(kPublishPermission);
}

void ExportManagerController::didGetMetadata(UploadManager& manager, bool ok, const std::optional<OLError>& error)
{
    if (!std::exchange(_publisherSetupActive, false))
        return;
    removePublisherView();
    if (!ok) {
        manager.releaseUploadTransaction();
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "Metadata return from UploadManager failed: %s",
               error->localizedDescription.c_str());
        return;
    }

    const double seconds = TimelineModel::TimeUtilities::TimeToSeconds(globals().getTimeline()->GetTimelineDuration());
    const auto limit = manager.maxFileLengthInMinutes();
    if (!limit || seconds <= *limit * 60.0)
        return startPublisherExport();

    const auto answer = [this](int index) {
        if (index == 1)
            startPublisherExport();
    };
    UI::Alert::show(localized("UPLOAD_PROJECT_TOOLONG_WARN_CAPTION"),
                    localized("UPLOAD_PROJECT_TOOLONG_WARN", {manager.uploadProvider()->name, std::to_string(*limit)}),
                    {"NO", "YES"}, {this, answer});
}

void ExportManagerController::startPublisherExport()
{
    const std::string format = Base::ToLower(_uploadManager->uploadFormatDescription().value_or(""));
    exportWithPresetName(format == "720p"   ? kExportPreset1280x720
                         : format == "360p" ? kExportPreset640x480
                                            : kExportPreset960x540,
                         ExportType::Upload);
}

void ExportManagerController::abandonSetup()
{
    if (std::exchange(_publisherSetupActive, false)) {
        _uploadManager->releaseUploadTransaction();
        removePublisherView();
    }
}

void ExportManagerController::removePublisherView()
{
    setRowActivity(false);
    _webViewArea->removeAllSubviews();
    _webViewArea->setHidden(true);
    _tablePlaceholder->setHidden(false);
    UI::releaseLater(std::move(_exportPublisherController));
}

void ExportManagerController::setRowActivity(bool active)
{
    _exportTableController->setActivityForPath(_exportTableIndexPath, active);
}
