#pragma once

#include "model/timeline/IMedia.h"
#include "model/timeline/IXmlSerialize.h"
#include "model/timeline/ProjectLink.h"
#include "model/timeline/Ticks.h"
#include "model/timeline/VideoTransform.h"

namespace TimelineModel {

/// The model's media, with what the renderers and the project file need beyond `IMedia`.
class Media final : public IMedia, public IXmlSerialize {
public:
    /// Everything that can change about a media.
    struct State {
        int mediaID = kNotStored;
        int clipID = kNotStored;
        long mediaIndex = -1;
        std::shared_ptr<LibraryModel::IAsset> asset;
        uint64_t availableStreams = 0;
        bool replaceable = false;
        Time start = Ticks(0);
        Time duration = Ticks(0);
        FitMode fitMode = fmAspectFit;
        double volume = 1.0;
        Time fadeIn = Ticks(0);
        Time fadeOut = Ticks(0);
        Time maxDuration = Ticks(0);
        int64_t videoTrackID = kNoTrack;
        VideoTransform videoTransform;
        int64_t audioTrackID = kNoTrack;
        std::string renderedURL;
        std::string sourceRefID;
        bool missing = false;
    };

    static constexpr int64_t kNoTrack = -1;

    /// With `fill` the asset's source is opened for its length, streams and transform.
    Media(std::shared_ptr<LibraryModel::IAsset> asset, ProjectLink project, bool fill);

    void SetAsset(std::shared_ptr<LibraryModel::IAsset> asset) override;
    std::shared_ptr<LibraryModel::IAsset> GetAsset() const override { return _project.Read(_state.asset); }
    uint64_t GetAvailableStreams() const override { return _project.Read(_state.availableStreams); }
    int64_t GetTimeScale() const override { return kTicksPerSecond; }
    int64_t GetTimeStep() const override { return kFrameTicks; }
    bool IsReplaceable() const override { return _project.Read(_state.replaceable); }
    bool HasBeenReplaced() const override;
    Time GetStartTime() const override { return _project.Read(_state.start); }
    Time GetDuration() const override { return _project.Read(_state.duration); }
    FitMode GetFitMode() const override { return _project.Read(_state.fitMode); }
    double GetVolume() const override { return _project.Read(_state.volume); }
    Time GetMaxDuration() const override { return _project.Read(_state.maxDuration); }
    Time GetFadeInDuration() const override { return _project.Read(_state.fadeIn); }
    Time GetFadeOutDuration() const override { return _project.Read(_state.fadeOut); }
    long GetOrientation() const override;
    void SetIsReplaceable(bool replaceable) override { _project.Write(_state.replaceable, replaceable); }
    void SetStartTime(Time start) override { _project.Write(_state.start, start); }
    void SetDuration(Time duration) override { _project.Write(_state.duration, duration); }
    void SetFitMode(FitMode mode, bool noUpdate) override;
    void SetVolume(double volume) override { _project.Write(_state.volume, volume); }
    void SetFadeInDuration(Time duration) override { _project.Write(_state.fadeIn, duration); }
    void SetFadeOutDuration(Time duration) override { _project.Write(_state.fadeOut, duration); }
    void SetIsMissing(bool missing) override { _project.Write(_state.missing, missing); }
    bool IsMissing() const override { return _project.Read(_state.missing); }
    void SetSourceRefID(std::string id) override { _project.Write(_state.sourceRefID, std::move(id)); }
    std::string GetSourceRefID() const override { return _project.Read(_state.sourceRefID); }
    bool IsRenderRequired() const override;
    bool IsRendered() const override;
    bool UpdateArchive() override;
    std::string GetRenderedURL() const override { return _project.Read(_state.renderedURL); }
    void CopyTo(IMedia& other) const override;

    XmlNodePtr WriteXml(CMediaList& mediaList, std::string& error) const override;

    void SetMediaID(int id) { _project.Write(_state.mediaID, id); }
    int GetMediaID() const { return _project.Read(_state.mediaID); }
    void SetClipID(int id) { _project.Write(_state.clipID, id); }
    int GetClipID() const { return _project.Read(_state.clipID); }
    void SetMediaIndex(long index) { _project.Write(_state.mediaIndex, index); }
    long GetMediaIndex() const { return _project.Read(_state.mediaIndex); }

    void SetAvailableStreams(uint64_t streams) { _project.Write(_state.availableStreams, streams); }
    /// Keeps whole frames.
    void SetMaxDuration(Time duration);
    /// The tracks of the source movie, or of the rendered one; `kNoTrack` when it has none of the kind.
    void SetVideoTrackID(int64_t id) { _project.Write(_state.videoTrackID, id); }
    int64_t GetVideoTrackID() const { return _project.Read(_state.videoTrackID); }
    void SetAudioTrackID(int64_t id) { _project.Write(_state.audioTrackID, id); }
    int64_t GetAudioTrackID() const { return _project.Read(_state.audioTrackID); }
    void SetVideoTransform(VideoTransform transform) { _project.Write(_state.videoTransform, transform); }
    VideoTransform GetVideoTransform() const { return _project.Read(_state.videoTransform); }

    /// Takes the file URL of a rendered movie, or an empty one, and deletes the movie that it replaces. With `update`
    /// the media is filled from the new movie and its row is written; when the row cannot be written, the media stays
    /// as it was, keeps its old movie and answers false. Any thread.
    bool SetRenderedURL(std::string url, bool update);

    /// Lengthens (or, when negative, shortens) the part that plays, at its beginning or at its end.
    void ExtendHead(int64_t ticks);
    void ExtendTail(int64_t ticks);

    /// An unstored, unrendered copy without fades and source reference.
    std::shared_ptr<Media> Duplicate() const;

    State GetState() const { return _project.Read(_state); }
    /// Opens, writes and deletes nothing.
    void SetState(State state) { _project.Write(_state, std::move(state)); }

private:
    static void RemoveRenderFile(const State& state);

    const ProjectLink _project;
    State _state;
};

} // namespace TimelineModel
