#include "base/Container.h"
#include "base/File.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/PropertyList.h"
#include "model/library/Asset.h"
#include "model/library/AssetLibrary.h"
#include "model/library/Enumeration.h"
#include "model/library/Enumerators.h"
#include "model/library/ITitleScene.h"
#include "model/library/LibraryProgress.h"
#include "platform/media/MediaInfo.h"

namespace LibraryModel {

namespace {

constexpr const char* kPhase = "PROGRESS_APP";

/// A folder of the bundle whose sub-folders are the groups of one category.
struct ContentFolder {
    const char* path;
    AssetType type;
    const char* category;
    const char* progressText;
};

constexpr ContentFolder kSceneFolders[] = {
    {"Content/Titles", atTitle, "Library", "TITLE_ALBUM"},
    {"Content/IMG-Templates", atMontage, "Library", "MONTAGE_ALBUM"},
    {"Content/Presets", atPreset, "Library", "MONTAGE_ALBUM"},
};
constexpr ContentFolder kSoundEffects{"Content/Sound Effects", atAudio, "Sound Effects", "AUDIO_EFFECTS_ALBUM"};

/// Makes the record of a file; empty when the file is not content.
using ContentReader = std::function<std::shared_ptr<IAsset>(const std::string& path)>;

std::string InBundle(std::string_view name)
{
    // The property list may write its paths with a leading slash.
    return Base::JoinPath(Base::Container::Bundle(), name.substr(name.starts_with('/') ? 1 : 0));
}

std::vector<std::string> VisibleEntries(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const std::string& name : Base::ListFolder(folder)) {
        if (!name.starts_with('.'))
            paths.push_back(Base::JoinPath(folder, name));
    }
    return paths;
}

/// Shipped icons are PNG files, which is the form that the catalogue keeps.
std::vector<uint8_t> ReadIcon(const std::string& path)
{
    const std::string bytes = Base::ReadFile(path).value_or("");
    return {bytes.begin(), bytes.end()};
}

std::shared_ptr<IAsset> NewAsset(const std::string& path, AssetType type, std::string title)
{
    auto asset = std::make_shared<Asset>();
    asset->SetURL(Base::PathToFileURL(path));
    asset->SetAssetType(type);
    asset->SetAssetSource(asAppBundle);
    asset->SetTitle(std::move(title));
    return asset;
}

bool AddIfNew(AssetLibrary& library, const std::shared_ptr<IAsset>& asset)
{
    return !library.HasAssetForURL(asset->GetURL()) && library.AddAsset(asset);
}

void AddAudioCategories(AssetLibrary& library)
{
    for (const char* category : {"Album", "Artist", "Playlist", "Songs", "Sound Effects"})
        library.AddCategory(atAudio, category);
    library.AddGroup(atAudio, "Songs", "Songs");
}

void AddBlankVideo(AssetLibrary& library)
{
    const auto asset = NewAsset(InBundle("BlankVideo.mov"), atVideo, "BlankVideo.mov");
    asset->SetDuration(4.0);
    asset->SetPixelWidth(1280);
    asset->SetPixelHeight(720);
    asset->SetFrameAspect(16.0 / 9.0);
    asset->SetIconData(ReadIcon(InBundle("BlankVideoIcon.png")));
    AddIfNew(library, asset);
}

void EnumerateTransitions(Enumeration& run)
{
    const auto transitions = Base::PropertyList::Load(InBundle("Transitions.plist")).value_or(Base::PropertyList());
    run.BeginPhase(kPhase, "TRANSITION_ALBUM", transitions.AsDictionary().size());
    for (const auto& [key, entry] : transitions.AsDictionary()) {
        const auto asset = NewAsset(InBundle(entry["URL"].AsString()), atVTransition, entry["title"].AsString());
        asset->SetDuration(entry["duration"].AsDouble());
        asset->SetInput(0, entry["inputastart"].AsDouble(), entry["inputaduration"].AsDouble(), false, "", "");
        asset->SetInput(1, entry["inputbstart"].AsDouble(), entry["inputbduration"].AsDouble(), false, "", "");
        asset->SetIconData(ReadIcon(InBundle(entry["iconpath"].AsString())));
        run.Write([asset](AssetLibrary& library) { g_Library_ProgressCount += AddIfNew(library, asset); });
    }
}

void EnumerateGroup(Enumeration& run, const ContentFolder& folder, const std::string& groupPath,
                    const ContentReader& read)
{
    const std::string group = Base::FileName(groupPath);
    for (const std::string& path : VisibleEntries(groupPath)) {
        const std::shared_ptr<IAsset> asset = run.IsStopRequested() ? nullptr : read(path);
        if (!asset)
            continue;
        asset->SetKeyValue(folder.category, group);
        run.Write([=](AssetLibrary& library) {
            library.AddGroup(folder.type, folder.category, group);
            AddIfNew(library, asset);
        });
    }
    run.Write([](AssetLibrary&) { ++g_Library_ProgressCount; });
}

void EnumerateGroups(Enumeration& run, const ContentFolder& folder, const ContentReader& read)
{
    const std::string path = InBundle(folder.path);
    PI_LOG(AREA_PI, LOG_DETAIL, "PI_EnumerateContentFolder for %s", path.c_str());
    run.Write([folder](AssetLibrary& library) { library.AddCategory(folder.type, folder.category); });

    std::vector<std::string> groups = VisibleEntries(path);
    std::erase_if(groups, std::not_fn(Base::IsFolder));
    run.BeginPhase(kPhase, folder.progressText, groups.size());
    for (const std::string& group : groups)
        EnumerateGroup(run, folder, group, read);
}

void PI_EnumerateContentFolder(Enumeration& run, const ContentFolder& folder)
{
    EnumerateGroups(run, folder, [&](const std::string& path) -> std::shared_ptr<IAsset> {
        const auto asset = NewAsset(path, folder.type, Base::FileStem(path));
        const auto media = AV::Probe(asset->GetURL());
        if (!media->readable) {
            PI_LOG(AREA_PI, LOG_ERROR, "Skipping %s: it cannot be played", path.c_str());
            return nullptr;
        }
        asset->SetDuration(media->duration.Seconds());
        return asset;
    });
}

void PI_EnumerateContentFolderIMG(Enumeration& run, const ContentFolder& folder, ITitleScene& scene)
{
    EnumerateGroups(run, folder, [&](const std::string& path) -> std::shared_ptr<IAsset> {
        if (Base::FileExtension(path) != "ixl")
            return nullptr;

        const auto asset = NewAsset(path, folder.type, Base::FileStem(path));
        asset->SetIconData(ReadIcon(Base::JoinPath(Base::ParentFolder(path), asset->GetTitle() + ".png")));
        scene.CreateSceneFromFile(asset->GetURL());
        for (const stSceneInput& input : scene.GetInputs())
            asset->SetInput(asset->GetInputCount(), input.start, input.end - input.start, input.dropZone != 0,
                            input.sourceRefID, input.filePath);
        asset->SetDuration(scene.GetDuration());
        return asset;
    });
}

} // namespace

void PI_Library_EnumerateContentAssets(Enumeration& run)
{
    PI_LOG(AREA_PI, LOG_INFO, "PI_Library_EnumerateContentAssets - begin");
    run.BeginPhase(kPhase, "", 0);
    run.Write(AddAudioCategories);
    run.Write(AddBlankVideo);
    EnumerateTransitions(run);
    if (const std::unique_ptr<ITitleScene> scene = CreateTitleScene()) {
        for (const ContentFolder& folder : kSceneFolders)
            PI_EnumerateContentFolderIMG(run, folder, *scene);
    }
    PI_EnumerateContentFolder(run, kSoundEffects);
    PI_LOG(AREA_PI, LOG_INFO, "PI_Library_EnumerateContentAssets - end");
}

} // namespace LibraryModel
