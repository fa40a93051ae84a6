#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LibraryModel {

/// One picture input of a scene.
struct stSceneInput {
    std::string filePath; ///< The picture it shows; for an empty drop zone, the placeholder.
    std::string sourceRefID;
    double start = 0;  ///< In seconds.
    double end = 0;    ///< In seconds.
    long dropZone = 0; ///< 0 when the input is not a drop zone.
};

/// What the model needs of the title engine, which lies above it: a private engine instance that holds one scene at a
/// time. Nobody else sees that scene, so it may be used on any one thread.
class ITitleScene {
public:
    virtual ~ITitleScene() = default;

    /// A file that cannot be read gives an empty scene.
    virtual void CreateSceneFromFile(const std::string& fileURL) = 0;
    /// False when the text is not a scene.
    virtual bool CreateSceneFromString(const std::string& xml) = 0;
    virtual std::string WriteSceneToString(const std::string& description) = 0;

    /// In seconds.
    virtual double GetDuration() = 0;
    virtual std::vector<stSceneInput> GetInputs() = 0;

    /// The ids of the scene's objects of one kind, such as "Keyframer".
    virtual std::vector<long> GetObjects(const std::string& kind) = 0;
    virtual std::string GetParmString(long objectID, const std::string& parmName) = 0;
    /// The value of one key of a keyframer's curve.
    virtual double GetKeyValue(long keyframerID, const std::string& parmName, long index) = 0;
};

using TitleSceneFactory = std::function<std::unique_ptr<ITitleScene>()>;

/// Plugs the title engine in. Call it at start, before the library is updated or a project exported.
void InstallTitleSceneFactory(TitleSceneFactory factory);

/// A new engine instance; empty when no engine is installed.
std::unique_ptr<ITitleScene> CreateTitleScene();

} // namespace LibraryModel
