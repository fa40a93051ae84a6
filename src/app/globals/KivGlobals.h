#pragma once

#include "app/globals/ChangeHub.h"
#include "app/globals/ClipDrag.h"
#include "app/globals/ControlStyles.h"
#include "app/globals/EditTransactions.h"
#include "app/globals/IEditor.h"
#include "app/globals/IProjectPage.h"
#include "app/globals/LayoutMetrics.h"
#include "app/globals/PageFactory.h"
#include "app/globals/RootViewController.h"
#include "app/globals/Texts.h"
#include "app/globals/UsageEvents.h"
#include "app/globals/UserSettings.h"
#include "base/Timer.h"
#include "ovalink/OLProviderListDelegate.h"
#include "platform/ui/Callback.h"

class ISocialSession;

namespace IMGAdapter {
class IIMGInstance;
}

namespace RenderModel {
class IManager;
class IPlayer;
class IRender;
class ISourceProvider;
} // namespace RenderModel

namespace UI {
class Window;
}

/// What all pages share. Each base class does one of its jobs; the rest is here: the engines, the pages themselves
/// and the flags by which the panes tell each other what they are busy with.
///
/// There is one, which the application delegate owns and which outlives every page. Main thread only.
class KivGlobals : public ChangeHub,
                   public UserSettings,
                   public LayoutMetrics,
                   public ControlStyles,
                   public UsageEvents,
                   public EditTransactions,
                   public ClipDrag,
                   private OLProviderListDelegate {
public:
    static KivGlobals& sharedGlobals();

    KivGlobals(ScreenClass screenClass, PageFactory factory);
    ~KivGlobals() override;

    // Engines

    std::shared_ptr<IMGAdapter::IIMGInstance> getRMInstance() const;
    std::shared_ptr<RenderModel::IPlayer> getRMPlayer() const;
    std::shared_ptr<RenderModel::IRender> getRMRender() const;
    std::shared_ptr<RenderModel::ISourceProvider> getRMSourceProvider() const;
    PiconWaveformManager* piconWaveformManager() const { return _piconWaveformManager.get(); }

    int processorCount() const { return _processorCount; }
    /// The live player draws at 1280x720 divided by this.
    int playerDivisor() const { return _processorCount == 2 ? 2 : 4; }
    /// Logs the process's memory, and answers its resident bytes; -1 when they cannot be found out.
    static int64_t reportMemoryUsage();

    /// Puts the placeholder text of a new title or montage into the user's language.
    void replaceDefaultTextForClip(const ClipHandle& clip);

    // Pages. The getters answer null until they are made.

    const PageFactory& factory() const { return _factory; }
    void createControllers(UI::Window& window);
    RootViewController* rootViewController() const { return _rootController.get(); }
    IProjectPage* projectManager() const { return _projectManager.get(); }
    UI::ViewController* exportManager() const { return _exportManagerController.get(); }

    /// False shows the editor.
    void showProjects(bool show);
    /// False goes back to the page that opened it.
    void showExport(bool show);
    /// Whether the project has something in it and the photo library may be read. If not, tells the user.
    static bool checkCanShare(const TimelineModel::ITimeline& timeline);
    void showHelp();

    // The asset library

    /// Fills the library if it is empty or a rebuild is forced, and answers true; otherwise only has it look for
    /// changes. The progress page covers `parentView`, or with none the whole window. Once the library is filled, the
    /// project on the editor's screen is read again, so that it shows the clips whose files came or went.
    bool checkAndUpdateFromDevice(UI::View* parentView, bool showProgress, bool forceRebuild);
    /// False, after an alert, when the photo library may not be read.
    bool checkAndUpdateFromCameraRollOnly(bool bumpCount, UI::Callback<int> alertDismissed = {});

    // Sharing

    static constexpr int productId() { return 90001; }
    std::shared_ptr<OLProviderList> publishingProviderList() const { return _publishingProviderList; }
    void updatePublishingProviderList();
    std::shared_ptr<ISocialSession> facebook() const { return _facebook; }
    void setFacebook(std::shared_ptr<ISocialSession> session) { _facebook = std::move(session); }

    /// The cloud container is the folder of the setting "syncedFolder"; "syncedFolderLink" is the address under which
    /// others find its files. It is offered when both are set.
    bool isICloudAvailable() const { return !_icloudURL.empty(); }
    /// A file URL.
    const std::string& icloudURL() const { return _icloudURL; }
    const std::string& icloudLinkPrefix() const { return _icloudLinkPrefix; }

    // What the panes are busy with

    /// One minute on the editor has passed. It counts unless the user is in the middle of something.
    void checkForRating();

    /// -1 for none.
    long selectedAssetID() const { return _selectedAssetID; }
    void setSelectedAssetID(long id) { _selectedAssetID = id; }
    bool isPlaying() const { return _isPlaying; }
    void setIsPlaying(bool playing) { _isPlaying = playing; }
    bool playheadDirty() const { return _playheadDirty; }
    void setPlayheadDirty(bool dirty) { _playheadDirty = dirty; }
    bool storylineDirty() const { return _storylineDirty; }
    void setStorylineDirty(bool dirty) { _storylineDirty = dirty; }
    bool isPrecisionEditor() const { return _isPrecisionEditor; }
    void setIsPrecisionEditor(bool open) { _isPrecisionEditor = open; }
    bool isPrecisionEditorNotAnimated() const { return _isPrecisionEditorNotAnimated; }
    void setIsPrecisionEditorNotAnimated(bool notAnimated) { _isPrecisionEditorNotAnimated = notAnimated; }
    bool isCameraVisible() const { return _isCameraVisible; }
    void setIsCameraVisible(bool visible) { _isCameraVisible = visible; }
    bool isHelpVisible() const { return _isHelpVisible; }
    void setIsHelpVisible(bool visible) { _isHelpVisible = visible; }
    /// Set while an export run holds the open project's clips.
    bool isExporting() const { return _isExporting; }
    void setIsExporting(bool exporting) { _isExporting = exporting; }

private:
    enum class FlipDirection { Forward, Back };

    void startEngines();
    void stopEngines();
    void findCloudContainer();
    std::shared_ptr<UI::View> makeDragTile(const ClipHandle& clip, QPointF origin) const;
    void flip(UI::ViewController& from, UI::ViewController& to, FlipDirection direction, UI::Callback<> done = {});
    /// Once the update that `checkAndUpdateFromDevice` started is over and its page gone.
    void watchLibraryUpdate();
    void openEditedProjectAgain();
    void readEditedProjectAgain();
    void readSharedProjectAgain();
    void didRetrieveProviderList(OLProviderList& list, bool ok, const std::optional<OLError>& error) override;

    const PageFactory _factory;
    const int _processorCount;
    const bool _isEnglish;

    std::shared_ptr<RenderModel::IManager> _rmManager;
    std::shared_ptr<PiconWaveformManager> _piconWaveformManager;
    std::shared_ptr<OLProviderList> _publishingProviderList;
    std::shared_ptr<ISocialSession> _facebook;
    std::string _icloudURL;
    std::string _icloudLinkPrefix;

    std::shared_ptr<RootViewController> _rootController;
    std::shared_ptr<IProjectPage> _projectManager;
    std::shared_ptr<UI::ViewController> _exportManagerController;
    std::shared_ptr<IEditor> _editorController;
    UI::ViewController* _exportCaller = nullptr;
    std::weak_ptr<UI::ViewController> _libraryProgressPage;
    Base::Timer _libraryWatch;

    long _selectedAssetID = -1;
    bool _isPlaying = false;
    bool _playheadDirty = false;
    bool _storylineDirty = false;
    bool _isPrecisionEditor = false;
    bool _isPrecisionEditorNotAnimated = false;
    bool _isCameraVisible = false;
    bool _isHelpVisible = false;
    bool _isExporting = false;
};

inline KivGlobals& globals()
{
    return KivGlobals::sharedGlobals();
}
