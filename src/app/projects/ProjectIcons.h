#pragma once

#include "app/globals/Handles.h"
#include "app/thumbnails/PiconWaveformRenderKey.h"
#include "base/Lifetime.h"
#include "base/Timer.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace AV {
class Bitmap;
}

/// Makes the icon of a project from its first picture, and stores it in the project. Main thread only.
class ProjectIcons {
public:
    /// `didStore` is called after the current event, with the project's name.
    explicit ProjectIcons(std::function<void(const std::string& name)> didStore);

    /// `project` is fully opened.
    void requestPicon(const TimelineHandle& project);

    /// Gives up the icons that are under way. Storing one writes the project's whole header, which must not happen
    /// once that project has been edited, renamed or deleted through another handle.
    void cancelRequests();

private:
    static std::optional<PiconWaveformRenderKey> generatePiconKey(const TimelineModel::IClip& clip);

    void requestThumbnail(const TimelineHandle& project, const PiconWaveformRenderKey& key);
    void requestFrame(const TimelineHandle& project, const ClipHandle& clip);
    void iconReturnedForClip(const ClipHandle& clip, const AV::Bitmap* image);
    void shutdownRenderSoon();
    void store(TimelineModel::ITimeline& project, std::vector<uint8_t> icon);

    std::function<void(const std::string&)> _didStore;
    /// The project that each clip being rendered is to stand for.
    std::map<ClipHandle, TimelineHandle> _iconRenders;
    Base::Timer _shutdownRender;
    Base::Lifetime _requests;
};
