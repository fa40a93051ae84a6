#include "app/shell/Wiring.h"

#include "app/attributes/AttributesPanels.h"
#include "app/browser/AlbumController.h"
#include "app/editor/EditorController.h"
#include "app/preview/CompositionController.h"
#include "app/projects/ProjectManager.h"
#include "app/settings/HelpViewController.h"
#include "app/share/ExportManagerController.h"
#include "app/shell/FirstTimeProgressController.h"
#include "app/storyline/ClipView.h"
#include "app/storyline/StorylineController.h"
#include "app/thumbnails/PiconWaveformManager.h"
#include "app/trimmer/PrecisionTrimController.h"
#include "img/adapter/TitleScene.h"
#include "platform/media/Speaker.h"
#include "render/IManager.h"

PageFactory wireApplication()
{
    PageFactory factory;

    // Engines
    LibraryModel::InstallTitleSceneFactory(IMGAdapter::CreateTitleScene);
    factory.renderManager = RenderModel::GetManager;
    factory.piconWaveformManager.makes<PiconWaveformManager>();
    factory.speaker = AV::Speaker::CreateDefault;

    // Pages
    factory.projectPage.makes<ProjectManager>();
    factory.editor.makes<EditorController>();
    factory.sharePage.makes<ExportManagerController>();
    factory.renderPage.makes<ExportController>();
    factory.libraryProgressPage.makes<FirstTimeProgressController>();
    factory.helpPage.makes<HelpViewController>();

    // The editor's panes
    factory.preview.makes<CompositionController>();
    factory.album.makes<AlbumController>();
    factory.storyline.makes<StorylineController>();
    factory.dragTile = ClipView::makeDragTile;

    // The editor's tools
    factory.attributesPanel = makeAttributesPanel;
    factory.precisionTrimmer.makes<PrecisionTrimController>();

    return factory;
}
