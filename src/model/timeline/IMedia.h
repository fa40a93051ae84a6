#pragma once

#include "base/TimeUtilities.h"
#include "model/library/IAsset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TimelineModel {

/// How a picture is placed in the frame. The numbers are stored.
enum FitMode : int { fmAspectFit = 0, fmAspectFill = 1, fmStretchToFill = 2 };

/// The bits of `IMedia::GetAvailableStreams`.
inline constexpr uint64_t sbVideo = 0x1;
inline constexpr uint64_t sbAudio = 0x100;
inline constexpr uint64_t sbMuxed = 0x1000;

/// One source of a clip: an asset, the part of it that plays, and how it looks and sounds.
/// Setters change memory only; whoever changes a stored media calls `UpdateArchive` afterwards.
class IMedia {
public:
    virtual ~IMedia() = default;

    /// Takes an asset with another URL and reads its source. The render is forgotten, but its file stays.
    virtual void SetAsset(std::shared_ptr<LibraryModel::IAsset> asset) = 0;
    virtual std::shared_ptr<LibraryModel::IAsset> GetAsset() const = 0;
    virtual uint64_t GetAvailableStreams() const = 0;
    virtual int64_t GetTimeScale() const = 0;
    virtual int64_t GetTimeStep() const = 0;

    /// Whether this is an input of a template that the user may fill.
    virtual bool IsReplaceable() const = 0;
    /// False while an input still shows its placeholder.
    virtual bool HasBeenReplaced() const = 0;

    /// Within the source.
    virtual Time GetStartTime() const = 0;
    virtual Time GetDuration() const = 0;
    virtual FitMode GetFitMode() const = 0;
    virtual double GetVolume() const = 0;
    /// The length of the whole source.
    virtual Time GetMaxDuration() const = 0;
    virtual Time GetFadeInDuration() const = 0;
    virtual Time GetFadeOutDuration() const = 0;
    /// The rotation in degrees: 0, 90, 180 or 270.
    virtual long GetOrientation() const = 0;

    virtual void SetIsReplaceable(bool replaceable) = 0;
    virtual void SetStartTime(Time start) = 0;
    virtual void SetDuration(Time duration) = 0;
    /// Unless `noUpdate` is set, a photo loses its render and a video gets a new transform.
    virtual void SetFitMode(FitMode mode, bool noUpdate) = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void SetFadeInDuration(Time duration) = 0;
    virtual void SetFadeOutDuration(Time duration) = 0;

    virtual void SetIsMissing(bool missing) = 0;
    /// Whether the source was found unreadable.
    virtual bool IsMissing() const = 0;
    virtual void SetSourceRefID(std::string id) = 0;
    /// Names the image of the clip's scene that this input feeds.
    virtual std::string GetSourceRefID() const = 0;

    /// Photos, montages, titles and presets play from a movie that has to be rendered first.
    virtual bool IsRenderRequired() const = 0;
    virtual bool IsRendered() const = 0;
    /// Writes the media's row. False when it has none or the write failed.
    virtual bool UpdateArchive() = 0;
    /// A file URL; empty while unrendered.
    virtual std::string GetRenderedURL() const = 0;

    /// Gives `other` this media's asset, start, duration, fit mode, volume and fades.
    virtual void CopyTo(IMedia& other) const = 0;
};

} // namespace TimelineModel
