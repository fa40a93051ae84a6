#pragma once

#include "img/engine/TestGraph.h"

#include <gmock/gmock.h>

namespace IMGEngine {

/// A fixture for what happens over time: a scene of ten seconds, and frames run over the whole graph.
class Stage : public testing::Test {
protected:
    using Values = std::initializer_list<std::pair<const char*, Value>>;

    /// `types` must hold one named "Scene".
    explicit Stage(const std::vector<ObjectTypeConstructor>& types)
        : graph(types)
    {
        graph->SetDuration(10, tmNoChange);
        scene = graph->CreateObject("Scene");
    }

    static void Set(const ObjectPtr& object, Values values)
    {
        for (const auto& [name, value] : values)
            object->Parms()[name].SetValue(value);
    }

    static double Calc(const ObjectPtr& object, const char* name)
    {
        return object->Parms()[name].GetCalcValue().AsDouble();
    }

    /// The calc value of one parameter in each item of a division.
    static std::vector<double> CalcOfItems(const ObjectPtr& object, const std::string& division, const char* name)
    {
        std::vector<double> values;
        for (long item = 0; item < object->GetItemCount(division); ++item)
            values.push_back(object->GetItem(division, item)[name].GetCalcValue().AsDouble());
        return values;
    }

    ObjectPtr Add(std::string_view type, const ObjectPtr& parent, Values values = {}) const
    {
        const ObjectPtr object = graph.Add(type, parent);
        Set(object, values);
        return object;
    }

    static void RunFrame(GraphFactory& factory, double time)
    {
        factory.SetCurrentTime(time);
        for (const auto pass : {&Object::Prepare, &Object::PreProcess, &Object::Process, &Object::PostProcess}) {
            for (const ObjectPtr& object : factory.GetObjects())
                ((*object).*pass)();
        }
        factory.SetHaveResourceValuesChanged(false);
    }

    void RunFrame(double time) const { RunFrame(*graph, time); }

    TestGraph graph;
    ObjectPtr scene;
};

} // namespace IMGEngine
