#pragma once

#include "img/engine/GraphFactory.h"

namespace Support {

/// Builds a scene of 1280x720 through the scene graph's own interface, to be had as a document.
///
///     SceneMaker maker;
///     maker.AddText("Hello", maker.AddFont(72), maker.AddLook({{{"FillColorBlue", 0.0}}}));
///     ScenePlayer player(maker.ToText());
///
/// It does not take the engine's lock, so no other thread may use the title engine meanwhile.
class SceneMaker {
public:
    using ObjectPtr = IMGEngine::ObjectPtr;
    using Settings = std::vector<std::pair<std::string, IMGEngine::Value>>;

    explicit SceneMaker(double duration = 4);
    SceneMaker(const SceneMaker&) = delete;
    SceneMaker& operator=(const SceneMaker&) = delete;
    ~SceneMaker();

    /// An object below `parent`, or below the scene.
    ObjectPtr Add(std::string_view type, const Settings& settings = {}, const ObjectPtr& parent = nullptr);
    /// Fails the test for a parameter that the object does not have.
    static void Set(const ObjectPtr& object, const Settings& settings);
    static ObjectPtr MaterialOf(const ObjectPtr& object)
    {
        return object->GetFirstChild(IMGEngine::ctObjectToMaterial);
    }

    /// An object that shows a new drop zone, which is the scene's next input.
    ObjectPtr AddDropZone(std::string_view type, const Settings& settings = {}, const ObjectPtr& parent = nullptr);
    ObjectPtr AddFont(long points);
    /// One detail for each entry, the face last.
    ObjectPtr AddLook(const std::vector<Settings>& details);
    ObjectPtr AddText(const std::string& text, const ObjectPtr& font, const ObjectPtr& look,
                      const Settings& settings = {}, const ObjectPtr& parent = nullptr);
    /// A keyframer that takes one parameter from `from` to `to`, evenly over the whole scene.
    ObjectPtr Animate(const ObjectPtr& object, const std::string& parmName, double from, double to);

    const ObjectPtr& GetScene() const { return _scene; }
    /// Objects keep their ids when it is loaded.
    std::string ToText() const;

private:
    IMGEngine::GraphFactoryPtr _factory;
    ObjectPtr _scene;
};

} // namespace Support
