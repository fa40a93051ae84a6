#pragma once

#include "img/engine/SegmentObject.h"

// The least of the classes that the engine core knows only by name.

namespace IMGEngine::StageTypes {

struct Scene : Object {
    static constexpr char ClassName[] = "Scene";
    using MyType = TypeOf<Scene, Object>;
    static inline ParameterIndex SceneWidth, SceneHeight, ScenePixelAspect;
    using Object::Object;

    static void InitializeType(MyType& type)
    {
        type.AddParameterTypes({
            {"SceneWidth", SceneWidth, 100},
            {"SceneHeight", SceneHeight, 100},
            {"ScenePixelAspect", ScenePixelAspect, 1.0},
        });
    }
};

struct TextLayer : SegmentObject {
    static constexpr char ClassName[] = "TextLayer";
    using MyType = TypeOf<TextLayer, SegmentObject>;
    static constexpr long kLetters = 3;

    TextLayer(long objectID, const ObjectTypePtr& type)
        : SegmentObject(objectID, type)
    {
        for (const char* division : {"Layer", "Lines", "Words", "Letters"})
            AddDivision(division);
    }

    /// A column of letters, each a tenth of the view in size, downwards from just above its middle.
    void SetLetterCount(int count)
    {
        ClearAllSegments();
        const SegmentPtr layer = CreateSegment(0, true, {0, 0, 1, 1});
        AddRootSegment(layer);
        for (int letter = 0; letter < count; ++letter)
            layer->AddChild(CreateSegment(kLetters, false, {0, 0.1 - 0.1 * letter, 0.1, 0.1}));
    }
};

} // namespace IMGEngine::StageTypes
