#pragma once

#include "app/globals/KivGlobals.h"
#include "app/globals/PrimaryTrack.h"
#include "img/adapter/IIMGInstance.h"

#include <optional>

ClipHandle clipUnderPlayhead();

/// The selected clip if it is also the one under the playhead: the only one that the preview edits.
ClipHandle editableClip();

/// A clip's scene as the live player holds it. Edits show with `redraw`, and reach the clip only with `store`.
/// The player may load another scene after any event, so look it up for each and do not keep it.
class LiveScene {
public:
    static constexpr long kNoObject = -1;

    /// Waits for the scene to load. Empty when the player holds another clip's scene, or none.
    static std::optional<LiveScene> of(const ClipHandle& clip);

    /// Has the player draw the clip under the playhead live, for which that loses its rendered movie.
    static std::optional<LiveScene> makeLive(const ClipHandle& clip, Sender sender);

    IMGAdapter::IIMGInstance* operator->() const { return _instance.get(); }

    long firstObject(const std::string& kind) const;
    /// The first whose text parameter holds `word`.
    long findObject(const std::string& kind, const std::string& parmName, const std::string& word) const;
    /// What a touch moves: a title's text, a montage's inset, a pan-and-zoom's picture.
    long touchedObject() const;
    IMGAdapter::Bounds boundsOf(long objectID) const;

    void redraw() const;
    /// Writes the scene into the clip and tells the panes.
    void store(Sender sender) const;

private:
    LiveScene(ClipHandle clip, std::shared_ptr<IMGAdapter::IIMGInstance> instance);

    ClipHandle _clip;
    std::shared_ptr<IMGAdapter::IIMGInstance> _instance;
};
