#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A picture that falls apart into tiles.
/// The render engine has no node for it.
class Tiles : public Geometry {
public:
    static constexpr char ClassName[] = "Tiles";
    using MyType = IMGEngine::TypeOf<Tiles, Geometry>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex Progress, Rows, Columns, Stagger, ScatterX, ScatterZ, FloorLevel,
        TileRotation, RandomSeed;

    Tiles(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
