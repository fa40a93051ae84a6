#pragma once

#include "model/timeline/Timeline.h"

namespace TimelineModel {

/// The state of a project's objects at one moment: what a rollback is to the file, this is to memory. It puts the very
/// same objects back, so handles stay valid, and it also takes back changes that were never written.
/// The caller holds the project's lock.
class Checkpoint {
public:
    explicit Checkpoint(Timeline& timeline);

    void Restore() const;

private:
    template <typename Object>
    using Saved = std::vector<std::pair<std::shared_ptr<Object>, typename Object::State>>;

    Timeline& _timeline;
    Timeline::State _timelineState;
    Saved<Track> _tracks;
    Saved<Clip> _clips;
    Saved<Media> _media;
};

} // namespace TimelineModel
