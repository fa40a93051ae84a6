#include "app/globals/KivGlobals.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/UserDefaults.h"
#include "ovalink/OLProviderList.h"
#include "platform/desktop/Device.h"
#include "platform/ui/ReleasePool.h"

#include <cstring>

namespace {

KivGlobals* g_sharedGlobals = nullptr;

constexpr int kProviderCategory = 1;
constexpr int kProviderCapability = 1;

/// The user's region with the user's language: "de_US".
std::string cultureName()
{
    return Platform::LocaleIdentifier().replace(0, 2, Platform::PreferredLanguage());
}

} // namespace

KivGlobals& KivGlobals::sharedGlobals()
{
    KIV_ASSERT(g_sharedGlobals);
    return *g_sharedGlobals;
}

KivGlobals::KivGlobals(ScreenClass screenClass, PageFactory factory)
    : LayoutMetrics(screenClass)
    , EditTransactions(*this, *this)
    , ClipDrag(*this, *this, std::bind_front(&KivGlobals::makeDragTile, this))
    , _factory(std::move(factory))
    , _processorCount(Platform::ProcessorCount())
    , _isEnglish(Platform::PreferredLanguage() == "en")
{
    KIV_ASSERT(!g_sharedGlobals);
    g_sharedGlobals = this;

    _piconWaveformManager = _factory.piconWaveformManager();
    startEngines();
    findCloudContainer();
    readSettings();
    updatePublishingProviderList();
}

KivGlobals::~KivGlobals()
{
    // The pages call on the globals to the last, so they go while all of it is still there.
    setDragView(nullptr);
    if (_editorController)
        _editorController->prepareToRelease();
    _exportManagerController = nullptr;
    _projectManager = nullptr;
    UI::drainReleasePool();
    setEditor(nullptr);
    _editorController = nullptr;
    _rootController = nullptr;
    UI::drainReleasePool();

    _piconWaveformManager = nullptr;
    stopEngines();
    g_sharedGlobals = nullptr;
}

int64_t KivGlobals::reportMemoryUsage()
{
    constexpr double kMegabyte = 1024 * 1024;
    const auto memory = Platform::MemoryOfProcess();
    if (!memory) {
        PI_LOG(AREA_UIGLOBALS, LOG_ERROR, "Error reading the memory in use: %s", std::strerror(errno));
        return -1;
    }
    PI_LOG(AREA_UIGLOBALS, LOG_ERROR, "Memory in use: resident_size = %f MB, virtual_size = %f MB",
           double(memory->residentBytes) / kMegabyte, double(memory->virtualBytes) / kMegabyte);
    return memory->residentBytes;
}

void KivGlobals::findCloudContainer()
{
    const std::string folder = Base::UserDefaults::Standard().Get("syncedFolder").AsString();
    _icloudLinkPrefix = Base::UserDefaults::Standard().Get("syncedFolderLink").AsString();
    if (_icloudLinkPrefix.empty() || !folder.starts_with('/') || !Base::IsFolder(folder))
        return;
    _icloudURL = Base::PathToFileURL(folder);
    PI_LOG(AREA_UIGLOBALS, LOG_INFO, "iCloud URL is %s", _icloudURL.c_str());
}

std::shared_ptr<UI::View> KivGlobals::makeDragTile(const ClipHandle& clip, QPointF origin) const
{
    return _factory.dragTile(clip, {origin, QSizeF(storyboardItemWidth(), storyboardItemHeight())});
}

void KivGlobals::checkForRating()
{
    if (!_isPlaying && !_isPrecisionEditor && !isScrubbing())
        countMinuteToRating(*this);
}

void KivGlobals::updatePublishingProviderList()
{
    _publishingProviderList = std::make_shared<OLProviderList>(kProviderCategory, kProviderCapability, productId(),
                                                               Platform::ApplicationVersion(), cultureName());
    _publishingProviderList->setDelegate(this);
    if (!OLSettings().serverUrl().empty())
        _publishingProviderList->updateProviders();
}

void KivGlobals::didRetrieveProviderList(OLProviderList&, bool, const std::optional<OLError>& error)
{
    if (error) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "Publishing provider list update failed - reason: %s",
               error->localizedDescription.c_str());
    }
}
