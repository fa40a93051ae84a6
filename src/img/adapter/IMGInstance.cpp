#include "img/adapter/IIMGInstance.h"
#include "img/adapter/IMGGeometry.h"
#include "img/adapter/IMGMouseFeedback.h"
#include "img/adapter/IMGProcessing.h"
#include "img/adapter/IMGSceneEdit.h"
#include "img/adapter/IMGTitlerFunctions.h"
#include "img/adapter/ObjectHandle.h"
#include "img/engine/ValueUtilities.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGAdapter {
namespace {

/// Opens and closes a scene graph, edits its parameters, and hands out the other views of it.
class IMGInstance final : public SceneGraphView<IIMGInstance> {
public:
    using SceneGraphView::SceneGraphView;

    bool Initialize(InstanceType, void*) override { return _graph->Open(); }
    void Shutdown() override { _graph->Close(); }

    void SetIMGMode(IMGModes mode) override
    {
        _graph->Do([&](GraphFactory& factory) { factory.SetIMGMode(mode); });
    }

    std::shared_ptr<IIMGSceneEdit> GetSceneEdit() override { return NewView<IMGSceneEdit>(); }
    std::shared_ptr<IIMGProcessing> GetProcessing() override { return NewView<IMGProcessing>(); }
    std::shared_ptr<IIMGTitlerFunctions> GetTitlerFunctions() override { return NewView<IMGTitlerFunctions>(); }
    std::shared_ptr<IIMGGeometry> GetGeometry() override { return NewView<IMGGeometry>(); }
    std::shared_ptr<IIMGMouseFeedback> GetMouseFeedback() override { return NewView<IMGMouseFeedback>(); }

    std::string GetParmString(long objectID, const std::string& parmName) override
    {
        return GetParm(objectID, parmName, &Value::AsString);
    }

    double GetParmDouble(long objectID, const std::string& parmName) override
    {
        return GetParm(objectID, parmName, &Value::AsDouble);
    }

    bool GetParmBool(long objectID, const std::string& parmName) override
    {
        return GetParm(objectID, parmName, &Value::AsBool);
    }

    bool IsParmBitValueSet(long objectID, const std::string& parmName, const std::string& flag) override
    {
        const std::vector<std::string> flags = ValueUtilities::SplitList(GetParmString(objectID, parmName), "|");
        return std::ranges::find(flags, flag) != flags.end();
    }

    void SetParmString(long objectID, const std::string& parmName, const std::string& value) override
    {
        SetParm(objectID, parmName, value);
    }

    void SetParmDouble(long objectID, const std::string& parmName, double value) override
    {
        SetParm(objectID, parmName, value);
    }

    void SetParmBool(long objectID, const std::string& parmName, bool value) override
    {
        SetParm(objectID, parmName, value);
    }

    void SetNeedCalculateBounds() override
    {
        _graph->Do([](GraphFactory& factory) { factory.SetNeedCalculateBounds(); });
    }

private:
    template <class View>
    std::shared_ptr<View> NewView() const
    {
        return _graph->Ask(std::shared_ptr<View>(), [&](GraphFactory&) { return std::make_shared<View>(_graph); });
    }

    template <class Result>
    Result GetParm(long objectID, const std::string& parmName, Result (Value::*convert)() const) const
    {
        return _graph->Ask(Result(), [&](GraphFactory& factory) {
            const ObjectPtr object = factory.GetObjectByID(objectID);
            const long index = object ? object->Parms().GetIndex(parmName) : -1;
            return index < 0 ? Result() : (object->Parms()[index].GetValue().*convert)();
        });
    }

    void SetParm(long objectID, const std::string& parmName, const Value& value) const
    {
        _graph->Do([&](GraphFactory& factory) {
            if (const ObjectPtr object = factory.GetObjectByID(objectID))
                EditParameter(*object, parmName, value);
        });
    }
};

} // namespace

std::shared_ptr<IIMGInstance> CreateIMGInstance()
{
    return std::make_shared<IMGInstance>(std::make_shared<SceneGraph>());
}

} // namespace IMGAdapter
