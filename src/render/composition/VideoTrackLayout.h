#pragma once

#include "render/composition/ClipSources.h"
#include "render/composition/Instructions.h"
#include "render/composition/Segments.h"

#include <array>

namespace RenderModel {

/// Lays the clips of one video track of the project onto two sides, each a picture and a sound track. Clips alternate
/// between the sides, so that a transition finds its two clips on different ones.
class VideoTrackLayout {
public:
    /// Adds the four tracks to the composition, which must get no others while this object lives.
    explicit VideoTrackLayout(AV::Composition& composition);

    void AddClips(const std::vector<std::shared_ptr<TimelineModel::Clip>>& clips);
    /// Shows the blank movie over `range`.
    void AddBlank(Base::TimeRange range);

private:
    enum Side { A, B };

    static Side Other(Side side) { return side == A ? B : A; }

    struct TrackClips;

    void AddRegularClip(const TrackClips& track, size_t index);
    void AddTransition(const TrackClips& track, size_t index);
    /// Answers the layer that shows the picture.
    AV::Layer Lay(const ClipSources& clip, Side side, Base::TimeRange target, DiffAction pictureAction,
                  DiffAction soundAction);

    Instructions& _instructions;
    std::array<AV::CompositionTrack*, 2> _video{};
    std::array<AV::CompositionTrack*, 2> _audio{};
    Side _side = A;
    std::string _lastPictureURL;
};

} // namespace RenderModel
