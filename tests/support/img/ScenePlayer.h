#pragma once

#include "img/adapter/IIMGInstance.h"
#include "support/nemo/NodeGraph.h"

#include <optional>

namespace Support {

/// Turns a scene document into pixels, driving the title engine as the live player does.
///
///     ScenePlayer player(text);
///     player.SetInput(0, Picture::Filled(16, 9, red));
///     player.Draw(1.5).SavePNG("frame.png");
class ScenePlayer {
public:
    /// Plays the scene at its own duration, unless one is given.
    explicit ScenePlayer(const std::string& document, int width = 1280, int height = 720,
                         std::optional<double> duration = {});

    /// Replaces the scene, and forgets its inputs. Fails the test if the text is no scene.
    void Load(const std::string& document, std::optional<double> duration = {});
    /// The picture is stretched over the frame.
    void SetInput(long index, const Picture& picture);

    /// Rebuilds first if an edit asks for it. Fails the test if the frame or one of its nodes fails.
    Picture Draw(double time = 0);
    /// How often Draw had to rebuild.
    int GetRebuildCount() const { return _rebuildCount; }
    int CountGLObjects() { return _compositor.CountGLObjects(); }

    IMGAdapter::IIMGInstance& Engine() { return *_engine; }

private:
    void Release();
    void Build();

    /// Only its instance is used: every build gets a new render scene.
    NodeGraph _compositor;
    std::shared_ptr<Nemo::IScene> _renderScene;
    std::shared_ptr<IMGAdapter::IIMGInstance> _engine;
    std::shared_ptr<IMGAdapter::IIMGProcessing> _processing;
    std::map<std::string, std::shared_ptr<Nemo::IBuffer>> _inputs;
    double _duration = 0;
    int _rebuildCount = 0;
};

} // namespace Support
