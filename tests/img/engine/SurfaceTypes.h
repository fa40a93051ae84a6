#pragma once

#include "img/engine/GraphFactory.h"
#include "img/engine/IFixupCallback.h"
#include "img/engine/StageTypes.h"

// The least of a geometry that owns a material that names an image: dependents and references.

namespace IMGEngine::StageTypes {

struct Material : Object {
    static constexpr char ClassName[] = "Material";
    using MyType = TypeOf<Material, Object>;
    static inline ParameterIndex MainImage, CullMode;
    using Object::Object;

    static void InitializeType(MyType& type)
    {
        type.AddParameterTypes({
            {"MainImage", MainImage, kNoID, "objectid,ImageProvider"},
            {"CullMode", CullMode, "cmBackFace"},
        });
        type.AllowParentConnection({"Transform", ctObjectToMaterial});
    }

    bool SerializeFixup(IFixupCallback* fixup) override
    {
        Parms()[MainImage].SetValue(fixup->GetFixupObjectID(Parms()[MainImage].GetValue().AsID()));
        return true;
    }
};

struct Geometry : Transform {
    static constexpr char ClassName[] = "Geometry";
    using MyType = TypeOf<Geometry, Transform>;
    using Transform::Transform;

    bool Initialize(bool create) override
    {
        if (create) {
            const ObjectPtr material = GetGraphFactory()->CreateObject("Material");
            material->SetIsDependent(true);
            GetGraphFactory()->CreateConnection(ctObjectToMaterial, GetThisPtr(), material);
        }
        SetHasDependents(true);
        return true;
    }
};

struct Wipe : Geometry {
    static constexpr char ClassName[] = "Wipe";
    using MyType = TypeOf<Wipe, Geometry>;
    static inline ParameterIndex Shape;
    using Geometry::Geometry;

    static void InitializeType(MyType& type) { type.AddParameterType({"Shape", Shape, "shDiamond"}); }
};

inline const std::vector<ObjectTypeConstructor> kSurfaceTypes = {
    Scene::MyType::ConstructType,
    Material::MyType::ConstructType,
    Geometry::MyType::ConstructType,
    Wipe::MyType::ConstructType,
};

} // namespace IMGEngine::StageTypes
