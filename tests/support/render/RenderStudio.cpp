#include "support/render/RenderStudio.h"

#include "base/Assert.h"
#include "img/adapter/IMGLock.h"
#include "platform/library/MediaFolders.h"
#include "render/MediaQueue.h"
#include "render/composition/CompositionServices.h"
#include "support/Waiting.h"
#include "support/img/SceneMaker.h"

namespace Support {

using namespace LibraryModel;

namespace {

SceneMaker::Settings Detail(const char* type, Pixel colour, SceneMaker::Settings settings = {})
{
    settings.insert(settings.end(), {{"DetailType", type},
                                     {"FillColorRed", colour.red / 255.0},
                                     {"FillColorGreen", colour.green / 255.0},
                                     {"FillColorBlue", colour.blue / 255.0}});
    return settings;
}

} // namespace

RenderStudio::RenderStudio()
{
    Platform::InstallMediaFolders(Platform::MediaFolders({Files().Path()}));
    Manager().Initialize();
}

RenderStudio::~RenderStudio()
{
    Manager().Shutdown();
    PI_GetMediaQueue().Sync([] {});
    Platform::InstallMediaFolders({});
}

Studio::Asset RenderStudio::AddMovie(const std::string& name, const MovieRecipe& recipe) const
{
    return AddAsset(atVideo, MakeMovie(Files().Path(name), recipe), recipe.seconds, name);
}

Studio::Asset RenderStudio::AddLibraryPhoto(const std::string& name, const PhotoRecipe& recipe) const
{
    MakePhoto(Files().Path(name), recipe);
    return AddAsset(atPhoto, Platform::LibraryURLForPath(Files().Path(name)), 4, name);
}

Studio::Asset RenderStudio::AddTitle(const std::string& name, const std::string& text, Pixel colour,
                                     Lettering lettering) const
{
    std::vector<SceneMaker::Settings> details;
    if (lettering == Lettering::FaceEdgeAndShadow) {
        details.push_back(Detail("dtShadow", {0, 0, 0}, {{"OffsetX", 0.05}, {"OffsetY", -0.05}, {"Blur", 0.3}}));
        details.push_back(Detail("dtEdge", {255, 255, 255}, {{"Size", 1.1}}));
    }
    details.push_back(Detail("dtFace", colour));

    const IMGAdapter::IMGLock lock;
    SceneMaker scene;
    scene.AddDropZone("Plane");
    const auto font = scene.AddFont(80);
    scene.AddText(text, font, scene.AddLook(details));
    return AddTemplate(atTitle, name, scene.ToText(), 1);
}

Studio::Asset RenderStudio::AddMontage(const std::string& name) const
{
    const IMGAdapter::IMGLock lock;
    SceneMaker scene;
    scene.AddDropZone("Plane");
    for (const double x : {-0.25, 0.25})
        scene.AddDropZone("Plane", {{"PositionX", x}, {"ScaleX", 0.25}, {"ScaleY", 0.25}});
    return AddTemplate(atMontage, name, scene.ToText(), 3);
}

void RenderStudio::Drop(const Clip& clip, long input, const Asset& asset)
{
    const auto media = clip->GetMediaAt(input);
    media->SetAsset(asset);
    media->UpdateArchive();
}

std::shared_ptr<AV::ExportSession> RenderStudio::CreateExport(const Project& project, const std::string& preset)
{
    std::optional<std::shared_ptr<AV::ExportSession>> session;
    PI_CreateIOSCompositionForExport(project, {}, {}, preset, [&](auto made) { session = made; });
    KIV_ASSERT(WaitUntil([&] { return session.has_value(); }));
    return *session;
}

std::string RenderStudio::Export(const Project& project, const std::string& preset) const
{
    const std::string path = Files().Path("export.mov");
    auto session = CreateExport(project, preset);
    session->Start(path, AV::FileType::QuickTime);
    session->Wait();
    KIV_ASSERT(session->Status() == AV::ExportStatus::Completed);
    PI_ReleaseIOSCompositionForExport(std::move(session));
    return path;
}

} // namespace Support
