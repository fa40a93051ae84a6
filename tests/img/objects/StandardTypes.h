#pragma once

#include "img/engine/GraphFactory.h"
#include "img/objects/Blur.h"
#include "img/objects/BoxBlurFilter.h"
#include "img/objects/Fader.h"
#include "img/objects/Filter.h"
#include "img/objects/FlagWave.h"
#include "img/objects/FunctionPlane.h"
#include "img/objects/GaussianBlur.h"
#include "img/objects/Geometry.h"
#include "img/objects/GlyphShader.h"
#include "img/objects/GradientWipe.h"
#include "img/objects/IMGPlane.h"
#include "img/objects/ImageFilter.h"
#include "img/objects/Light.h"
#include "img/objects/LinearBlur.h"
#include "img/objects/LumaKeyer.h"
#include "img/objects/Material.h"
#include "img/objects/NullObject.h"
#include "img/objects/PIP.h"
#include "img/objects/Peel.h"
#include "img/objects/Plane.h"
#include "img/objects/RadialBlur.h"
#include "img/objects/RadialBlurDir.h"
#include "img/objects/Scene.h"
#include "img/objects/Shader.h"
#include "img/objects/ShapeAndFill.h"
#include "img/objects/Shards.h"
#include "img/objects/SphereSection.h"
#include "img/objects/Swirl.h"
#include "img/objects/Tiles.h"
#include "img/objects/Twist.h"
#include "img/objects/VideoWall.h"
#include "img/objects/Wipe.h"

namespace IMGObjectsStandard {

/// What a test graph registers: the standard objects, and of the animators the fader.
inline std::vector<IMGEngine::ObjectTypeConstructor> StandardTypes()
{
    return {
        Geometry::MyType::ConstructType,      Plane::MyType::ConstructType,        FlagWave::MyType::ConstructType,
        FunctionPlane::MyType::ConstructType, IMGPlane::MyType::ConstructType,     Light::MyType::ConstructType,
        Material::MyType::ConstructType,      NullObject::MyType::ConstructType,   Peel::MyType::ConstructType,
        PIP::MyType::ConstructType,           Scene::MyType::ConstructType,        Shards::MyType::ConstructType,
        SphereSection::MyType::ConstructType, Swirl::MyType::ConstructType,        Tiles::MyType::ConstructType,
        Twist::MyType::ConstructType,         VideoWall::MyType::ConstructType,    Wipe::MyType::ConstructType,
        Fader::MyType::ConstructType,         Filter::MyType::ConstructType,       BoxBlurFilter::MyType::ConstructType,
        ImageFilter::MyType::ConstructType,   Shader::MyType::ConstructType,       Blur::MyType::ConstructType,
        GaussianBlur::MyType::ConstructType,  GlyphShader::MyType::ConstructType,  GradientWipe::MyType::ConstructType,
        LinearBlur::MyType::ConstructType,    LumaKeyer::MyType::ConstructType,    RadialBlur::MyType::ConstructType,
        RadialBlurDir::MyType::ConstructType, ShapeAndFill::MyType::ConstructType,
    };
}

} // namespace IMGObjectsStandard
