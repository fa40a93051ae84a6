#pragma once

#include "base/TimeUtilities.h"
#include "platform/media/Bitmap.h"

#include <map>
#include <memory>
#include <string>

class GLDrawable;

namespace IMGAdapter {
class IIMGInstance;
}
namespace Nemo {
class IBuffer;
class IInstance;
class ISample;
class IScene;
} // namespace Nemo

namespace RenderModel {

/// A title engine joined to a compositor: it holds one scene at a time and draws frames of it. The player and the
/// renderer have one each. Loading and drawing belong to one thread at a time; the rest may be called on any.
class TitleStage {
public:
    /// The pictures of a frame, by the source reference that names their input node.
    using Inputs = std::map<std::string, std::shared_ptr<Nemo::IBuffer>>;

    /// With a drawable the frames can be displayed, without one read back. Null without usable GL.
    static std::shared_ptr<TitleStage> Create(std::shared_ptr<GLDrawable> drawable, AV::PixelSize size,
                                              double pixelAspect);

    TitleStage(std::shared_ptr<Nemo::IInstance> compositor, AV::PixelSize size, double pixelAspect);
    ~TitleStage();

    const std::shared_ptr<IMGAdapter::IIMGInstance>& Engine() const { return _engine; }
    const std::shared_ptr<Nemo::IInstance>& Compositor() const { return _compositor; }
    AV::PixelSize Size() const { return _size; }

    /// Replaces the scene and builds its nodes. A text that is no scene answers false, and leaves an empty one.
    bool Load(const std::string& sceneXML, TimelineModel::Time duration);
    /// Builds the nodes again, from the scene as it has been edited.
    bool Rebuild(TimelineModel::Time duration);
    void ReleaseNodes();

    /// Of the stage's size, and transparent. Null when there is no memory for it.
    std::shared_ptr<Nemo::IBuffer> NewInputBuffer() const;
    /// The sample that holds the frame at `time` of the scene; null when it cannot be drawn.
    std::shared_ptr<Nemo::ISample> Draw(int64_t sampleNumber, TimelineModel::Time time, const Inputs& inputs);

private:
    const std::shared_ptr<Nemo::IInstance> _compositor;
    const std::shared_ptr<IMGAdapter::IIMGInstance> _engine;
    const AV::PixelSize _size;
    const double _pixelAspect;
    std::shared_ptr<Nemo::IScene> _renderScene; ///< Null while there are no nodes.
};

/// An initialised title engine with a scene graph of its own.
std::shared_ptr<IMGAdapter::IIMGInstance> CreateTitleEngine();

} // namespace RenderModel
