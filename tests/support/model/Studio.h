#pragma once

#include "model/timeline/Timeline.h"
#include "model/timeline/TimelineManager.h"
#include "support/TemporaryContainer.h"

namespace Support {

/// Makes projects from real files. While it lives there is an empty container, and the process's asset library and
/// project registry are open on it. Times are ticks of 1/600 s.
class Studio {
public:
    using Asset = std::shared_ptr<LibraryModel::IAsset>;
    using Project = std::shared_ptr<TimelineModel::Timeline>;
    using Clip = std::shared_ptr<TimelineModel::Clip>;

    Studio();
    ~Studio();

    /// A folder for the files behind the assets.
    const TemporaryFolder& Files() const { return _files; }
    TimelineModel::TimelineManager& Registry() const;

    /// Catalogues a file that exists already, by its path or URL.
    Asset AddAsset(LibraryModel::AssetType type, const std::string& pathOrURL, double seconds,
                   const std::string& title = {}) const;
    /// With sound. `rotation` is clockwise, in degrees.
    Asset AddVideo(const std::string& name, double seconds, int width = 64, int height = 36, int rotation = 0) const;
    Asset AddSong(const std::string& name, double seconds) const;
    /// Lasts four seconds.
    Asset AddPhoto(const std::string& name) const;
    /// Lasts one second, and shows half of that of either neighbour's source.
    Asset AddTransition(const std::string& effect = "crossdissolve") const;
    /// Lasts four seconds; all its inputs are drop zones.
    Asset AddTemplate(LibraryModel::AssetType type, const std::string& name, const std::string& scene,
                      int inputs) const;
    /// What a transition at either end of a track needs.
    Asset AddBlankVideo() const;

    Project NewProject(const std::string& name = "Trip") const;
    /// A second opening of the project's file.
    static Project Reopen(const Project& project);

    /// A clip that is on no track yet. A `length` of 0 keeps the asset's.
    static Clip MakeClip(const Project& project, const Asset& asset, int64_t length = 0, int64_t sourceStart = 0);
    /// Puts a new clip at the end of the primary track.
    static Clip Append(const Project& project, const Asset& asset, int64_t length = 0, int64_t sourceStart = 0);
    /// Puts a new clip on the first background audio track.
    static Clip Place(const Project& project, const Asset& asset, int64_t start, int64_t length = 0);
    /// Gives the clip a small movie in the project's render folder, as a renderer would, and answers its URL.
    /// `isCurrent` says whether the movie still shows the clip.
    static std::string Render(
        const Project& project, const Clip& clip, std::function<bool()> isCurrent = [] { return true; });

private:
    TemporaryContainer _container;
    TemporaryFolder _files;
};

/// All that a project stores about its tracks, clips and media, ids included, one line for each.
std::string Describe(const Studio::Project& project);

} // namespace Support
