#include "img/adapter/ObjectTypeList.h"

#include "img/bridge/RenderNemo.h"
#include "img/engine/Behavior.h"
#include "img/engine/ImageProvider.h"
#include "img/engine/Object.h"
#include "img/engine/RenderEngine.h"
#include "img/engine/SegmentObject.h"
#include "img/engine/Template.h"
#include "img/engine/Transform.h"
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
#include "img/objects/Keyframer.h"
#include "img/objects/Light.h"
#include "img/objects/LinearBlur.h"
#include "img/objects/LumaKeyer.h"
#include "img/objects/Material.h"
#include "img/objects/NullObject.h"
#include "img/objects/PIP.h"
#include "img/objects/ParmOscillate.h"
#include "img/objects/ParmRamp.h"
#include "img/objects/ParmRand.h"
#include "img/objects/Peel.h"
#include "img/objects/Plane.h"
#include "img/objects/RadialBlur.h"
#include "img/objects/RadialBlurDir.h"
#include "img/objects/Scene.h"
#include "img/objects/Shader.h"
#include "img/objects/ShapeAndFill.h"
#include "img/objects/Shards.h"
#include "img/objects/SineDecay.h"
#include "img/objects/SphereSection.h"
#include "img/objects/Swirl.h"
#include "img/objects/Tiles.h"
#include "img/objects/Transformer.h"
#include "img/objects/Twist.h"
#include "img/objects/VideoWall.h"
#include "img/objects/Wipe.h"
#include "img/providers/ImageChecker.h"
#include "img/providers/ImageExplicit.h"
#include "img/providers/ImageGlyphCache2.h"
#include "img/providers/ImageGradient.h"
#include "img/providers/ImageImplicit.h"
#include "img/providers/ImageTextLayer.h"
#include "img/titler/Detail.h"
#include "img/titler/Font.h"
#include "img/titler/GroupLayer.h"
#include "img/titler/Look.h"
#include "img/titler/MediaLayer.h"
#include "img/titler/RollAndCrawl.h"
#include "img/titler/ShapeLayer.h"
#include "img/titler/TextLayer.h"

using namespace IMGEngine;
using namespace IMGObjectsStandard;

const ObjectTypeConstructor g_IMGObjectTypeList[] = {
    Object::MyType::ConstructType,
    ImageProvider::MyType::ConstructType,
    Behavior::MyType::ConstructType,
    Transform::MyType::ConstructType,
    Template::MyType::ConstructType,
    SegmentObject::MyType::ConstructType,
    RenderEngine::MyType::ConstructType,
    Geometry::MyType::ConstructType,
    Plane::MyType::ConstructType,
    FlagWave::MyType::ConstructType,
    FunctionPlane::MyType::ConstructType,
    IMGPlane::MyType::ConstructType,
    Light::MyType::ConstructType,
    Material::MyType::ConstructType,
    NullObject::MyType::ConstructType,
    Peel::MyType::ConstructType,
    PIP::MyType::ConstructType,
    Scene::MyType::ConstructType,
    Shards::MyType::ConstructType,
    SphereSection::MyType::ConstructType,
    Swirl::MyType::ConstructType,
    Tiles::MyType::ConstructType,
    Twist::MyType::ConstructType,
    VideoWall::MyType::ConstructType,
    Wipe::MyType::ConstructType,
    Fader::MyType::ConstructType,
    Keyframer::MyType::ConstructType,
    ParmOscillate::MyType::ConstructType,
    ParmRamp::MyType::ConstructType,
    ParmRand::MyType::ConstructType,
    RollAndCrawl::MyType::ConstructType,
    SineDecay::MyType::ConstructType,
    Transformer::MyType::ConstructType,
    Detail::MyType::ConstructType,
    Font::MyType::ConstructType,
    GroupLayer::MyType::ConstructType,
    Look::MyType::ConstructType,
    MediaLayer::MyType::ConstructType,
    ShapeLayer::MyType::ConstructType,
    TextLayer::MyType::ConstructType,
    ImageChecker::MyType::ConstructType,
    ImageExplicit::MyType::ConstructType,
    ImageImplicit::MyType::ConstructType,
    ImageGlyphCache2::MyType::ConstructType,
    ImageGradient::MyType::ConstructType,
    ImageTextLayer::MyType::ConstructType,
    Filter::MyType::ConstructType,
    BoxBlurFilter::MyType::ConstructType,
    ImageFilter::MyType::ConstructType,
    Shader::MyType::ConstructType,
    Blur::MyType::ConstructType,
    GaussianBlur::MyType::ConstructType,
    GlyphShader::MyType::ConstructType,
    GradientWipe::MyType::ConstructType,
    LinearBlur::MyType::ConstructType,
    LumaKeyer::MyType::ConstructType,
    RadialBlur::MyType::ConstructType,
    RadialBlurDir::MyType::ConstructType,
    ShapeAndFill::MyType::ConstructType,
    IMGRenderNemo::RenderNemo::MyType::ConstructType,
    nullptr,
};
