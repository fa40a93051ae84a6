#include "support/app/Holiday.h"

#include "model/library/IAssetLibrary.h"
#include "platform/library/MediaFolders.h"
#include "support/media/TestMedia.h"

namespace Support {

using namespace LibraryModel;
using TimelineModel::kTicksPerSecond;

Launch HolidayLaunch(UI::Window::Device device)
{
    const auto addMedia = [](Application& app) {
        const TemporaryFolder& folder = app.mediaFolder();
        MakeMovie(folder.Path("beach.mp4"), {.seconds = 4});
        MakeMovie(folder.Path("upright.mov"), {.seconds = 3, .colour = {40, 160, 80}, .rotation = 90});
        MakePhoto(folder.Path("photo.jpg"));
        MakeSong(folder.Path("song.m4a"), {.seconds = 5});
    };
    return {.device = device, .catalogues = true, .prepare = addMedia};
}

Studio::Project MakeHolidayProject(Application& app)
{
    const auto library = GetAssetLibrary();
    const Studio::Project project = app.studio().NewProject("Holiday");
    Studio::Append(project, LibraryAsset(app, "beach.mp4"), 2 * kTicksPerSecond);
    const auto second = Studio::Append(project, LibraryAsset(app, "upright.mov"), 2 * kTicksPerSecond, kTicksPerSecond);
    project->GetTrack(0)->InsertClip(Studio::MakeClip(project, library->GetAsset(atVTransition, 0)), second);
    for (const auto& asset :
         {LibraryAsset(app, "photo.jpg"), library->GetAsset(atTitle, 0), library->GetAsset(atMontage, 0)})
        Studio::Append(project, asset, kTicksPerSecond);
    Studio::Place(project, library->GetAssetForTitle("song"), 0);
    return project;
}

AssetHandle LibraryAsset(const Application& app, const std::string& fileName)
{
    return GetAssetLibrary()->GetAssetForURL(Platform::LibraryURLForPath(app.mediaFolder().Path(fileName)));
}

} // namespace Support
