#pragma once

#include "model/timeline/IClip.h"
#include "model/timeline/Media.h"

namespace TimelineModel {

/// The model's clip, with what its track and the project file need beyond `IClip`.
class Clip final : public IClip, public IXmlSerialize {
public:
    /// Everything that can change about a clip.
    struct State {
        int clipID = kNotStored;
        int trackID = kNotStored;
        Time start = Ticks(0);
        Time duration = Ticks(0);
        std::vector<std::shared_ptr<Media>> media;
        bool headTransition = false;
        bool tailTransition = false;
        /// Null while there is none. Shared, because a scene is large and the state is copied at every step.
        std::shared_ptr<const std::string> sceneXML;
    };

    /// With `createMedia` the clip gets the media that its asset calls for; otherwise the caller attaches them.
    Clip(std::shared_ptr<LibraryModel::IAsset> asset, ProjectLink project, bool createMedia);

    const std::string& GetAssetURL() const override { return _assetURL; }
    std::shared_ptr<LibraryModel::IAsset> GetAsset() const override { return _asset; }
    LibraryModel::AssetType GetAssetType() const override { return _assetType; }
    bool IsIMG() const override { return _asset->IsIMG(); }
    long GetIconDataSize() const override { return _asset->GetIconDataSize(); }
    const std::vector<uint8_t>& GetIconData() const override { return _asset->GetIconData(); }
    Time GetStartTime() const override { return _project.Read(_state.start); }
    Time GetDuration() const override { return _project.Read(_state.duration); }
    long GetMediaCount() const override;
    std::shared_ptr<IMedia> GetMedia(long index) const override { return GetMediaAt(index); }
    const char* GetCompositionData() const override { return nullptr; }
    void SetCompositionData(const char*) override {}
    bool IsRenderRequired() const override;
    bool IsRendered() const override;
    void ResetIsRendered() override;
    void SetHeadTransition(bool hasTransition) override { _project.Write(_state.headTransition, hasTransition); }
    void SetTailTransition(bool hasTransition) override { _project.Write(_state.tailTransition, hasTransition); }
    bool HasHeadTransition() const override { return _project.Read(_state.headTransition); }
    bool HasTailTransition() const override { return _project.Read(_state.tailTransition); }
    std::string GetIMGXML() override;
    void SetIMGXML(std::string xml, bool updateArchive, bool keepRendered) override;
    std::optional<stPanAndZoom> GetPanAndZoomData(LibraryModel::ITitleScene& scene) const override;
    void PreTrimClip(Time start, Time duration) override;
    std::shared_ptr<IMedia> GetFirstReplaceableMedia() const override;

    XmlNodePtr WriteXml(CMediaList& mediaList, std::string& error) const override;

    /// Appends a media that is filled from the asset's source.
    std::shared_ptr<Media> AddMedia(std::shared_ptr<LibraryModel::IAsset> asset);
    /// Leaves empty places when the index lies beyond the list; the caller fills them before it releases the lock.
    void SetMedia(long index, std::shared_ptr<Media> media);
    /// Empty for an index out of range. Clips from the oldest project files have no media at all.
    std::shared_ptr<Media> GetMediaAt(long index) const;
    std::vector<std::shared_ptr<Media>> GetAllMedia() const { return _project.Read(_state.media); }

    void SetClipID(int id) { _project.Write(_state.clipID, id); }
    int GetClipID() const { return _project.Read(_state.clipID); }
    void SetTrackID(int id) { _project.Write(_state.trackID, id); }
    int GetTrackID() const { return _project.Read(_state.trackID); }
    /// Takes the ids from the clip and its media, so that they no longer write to any row.
    void ForgetRows();

    void SetStartTime(Time start) { _project.Write(_state.start, start); }
    void SetDuration(Time duration) { _project.Write(_state.duration, duration); }
    /// The span on the track, in ticks.
    int64_t Start() const { return GetStartTime().value; }
    int64_t Length() const { return GetDuration().value; }
    int64_t End() const { return Start() + Length(); }

    /// Moves the clip's start earlier (later, when negative) together with that of its first media. The end stays.
    void ExtendHead(int64_t ticks);
    /// Moves the clip's end later (earlier, when negative) together with that of its first media.
    void ExtendTail(int64_t ticks);
    /// Gives the clip and its first media the same length.
    void Resize(int64_t length);
    /// Moves the first media's start within its source.
    void SetSourceStart(int64_t ticks);
    /// A movie or song, which cannot show more than its file holds; not a photo, a template or a transition.
    bool IsBoundBySource() const;
    /// How long the clip can last from where its first media starts: the rest of its file, and without end where it is
    /// not bound by one.
    int64_t LongestFromSourceStart() const;

    bool IsTransition() const { return _assetType == LibraryModel::atVTransition; }

    /// An unstored copy without transition flags; see `Media::Duplicate`.
    std::shared_ptr<Clip> Duplicate() const;

    State GetState() const { return _project.Read(_state); }
    /// Writes and deletes nothing.
    void SetState(State state) { _project.Write(_state, std::move(state)); }

private:
    void CreateMedia();
    void CreateTemplateMedia();
    void CreateMovieMedia();
    bool WriteSceneXml(_xmlNode& element) const;

    const ProjectLink _project;
    const std::shared_ptr<LibraryModel::IAsset> _asset;
    const std::string _assetURL;
    const LibraryModel::AssetType _assetType;
    State _state;
};

/// Every `IClip` is a `Clip`.
inline std::shared_ptr<Clip> AsClip(const std::shared_ptr<IClip>& clip)
{
    return std::static_pointer_cast<Clip>(clip);
}

} // namespace TimelineModel
