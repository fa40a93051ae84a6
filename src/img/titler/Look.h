#pragma once

#include "img/engine/Object.h"

namespace IMGObjectsStandard {

/// The style of a text or a shape: a stack of details, which are its children in drawing order.
/// It hangs below the scene, and letters and shape layers name it by its object id.
class Look : public IMGEngine::Object {
public:
    static constexpr char ClassName[] = "Look";
    using MyType = IMGEngine::TypeOf<Look, Object, IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    using Object::Object;

    /// Null when the id names nothing, or an object of another type.
    static IMGEngine::ObjectPtr Find(const IMGEngine::GraphFactory& factory, long lookID);
    /// Empty when the id names no look.
    static std::vector<IMGEngine::ObjectPtr> FindDetails(const IMGEngine::GraphFactory& factory, long lookID);
    /// Sets DetailChanged of the layers that use the look, if the graph is in a mode in which styles are edited.
    static void NotifyUsers(const IMGEngine::GraphFactory& factory, long lookID);

    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;
};

} // namespace IMGObjectsStandard
