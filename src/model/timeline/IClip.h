#pragma once

#include "model/timeline/IMedia.h"

#include <optional>
#include <vector>

namespace LibraryModel {
class ITitleScene;
}

namespace TimelineModel {

/// Where a preset's picture is at its first and at its last frame.
struct stPanAndZoom {
    struct Pose {
        double positionX = 0;
        double positionY = 0;
        double scaleX = 1;
        double scaleY = 1;
    };
    Pose start;
    Pose end;
};

/// An asset placed on a track, with the media that it plays. Media 0 of a template clip (a montage, title or preset)
/// stands for the template and holds its render; the others are its inputs. A transition has no media.
class IClip {
public:
    virtual ~IClip() = default;

    virtual const std::string& GetAssetURL() const = 0;
    virtual std::shared_ptr<LibraryModel::IAsset> GetAsset() const = 0;
    virtual LibraryModel::AssetType GetAssetType() const = 0;
    /// Whether this is a template clip.
    virtual bool IsIMG() const = 0;
    virtual long GetIconDataSize() const = 0;
    virtual const std::vector<uint8_t>& GetIconData() const = 0;

    /// On the track.
    virtual Time GetStartTime() const = 0;
    virtual Time GetDuration() const = 0;
    virtual long GetMediaCount() const = 0;
    /// Empty for an index out of range.
    virtual std::shared_ptr<IMedia> GetMedia(long index) const = 0;

    /// Always null: composition data are not kept.
    virtual const char* GetCompositionData() const = 0;
    virtual void SetCompositionData(const char* data) = 0;

    virtual bool IsRenderRequired() const = 0;
    virtual bool IsRendered() const = 0;
    /// Deletes a template clip's rendered movie. Writes no row.
    virtual void ResetIsRendered() = 0;

    virtual void SetHeadTransition(bool hasTransition) = 0;
    virtual void SetTailTransition(bool hasTransition) = 0;
    /// Whether a transition precedes the clip.
    virtual bool HasHeadTransition() const = 0;
    /// Whether a transition follows the clip.
    virtual bool HasTailTransition() const = 0;

    /// A template clip's scene, read from the template's file on first use. Empty for other clips.
    virtual std::string GetIMGXML() = 0;
    /// Replaces the scene; an empty text changes nothing. Unless `keepRendered` is set the rendered movie is deleted.
    virtual void SetIMGXML(std::string xml, bool updateArchive, bool keepRendered) = 0;
    /// Reads a preset's motion from `scene`, into which the caller has loaded this clip's scene.
    virtual std::optional<stPanAndZoom> GetPanAndZoomData(LibraryModel::ITitleScene& scene) const = 0;

    /// Chooses the part of a video or song to play, before the clip is put on a track.
    virtual void PreTrimClip(Time start, Time duration) = 0;
    virtual std::shared_ptr<IMedia> GetFirstReplaceableMedia() const = 0;
};

} // namespace TimelineModel
