#include "img/objects/Material.h"

#include "base/Assert.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/IFixupCallback.h"
#include "img/objects/AspectChange.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr char kCullModeRange[] = "enumstring,None=cmNone,Cull Front Faces=cmFrontFace,Cull Back Faces=cmBackFace";
constexpr char kBlendModeRange[] =
    "enumstring,Normal=bmNormal,Inverse Alpha=bmInverseAlpha,No Alpha=bmNoAlpha,Min=bmMin,Max=bmMax,"
    "Overlay=bmOverlay,Screen=bmScreen";

} // namespace

void Material::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"UseLighting", UseLighting, false, "checkbox", "Material", usageConstant},
        {"DrawMode", DrawMode, dmSmooth, "enumstring,Smooth=dmSmooth,Flat=dmFlat,Wire=dmWire,Point=dmPoint",
         "Material"},
        {"CullMode", CullMode, cmNone, kCullModeRange, "Material"},
        {"BlendMode", BlendMode, bmNormal, kBlendModeRange, "Material", usageNemoDeprecated},
        {"PIXShader", PIXShader, "", "filename,Pixel Operations,pix", "Material", usageInternal},
        {"MainImage", MainImage, -1, "objectid,ImageProvider,0", "Textures", usageConstant},
        {"SecondImage", SecondImage, -1, "objectid,ImageProvider,1", "Textures", usageConstant},
        {"ShapeImage", ShapeImage, -1, "objectid,ImageProvider,5", "Textures", usageConstant},
        {"DiffuseColorRed", DiffuseColorRed, 1.0, "color", "Basic Color", usageKeyGroup},
        {"DiffuseColorGreen", DiffuseColorGreen, 1.0, "group", "Basic Color", usageKeyGroup | usageGrouped},
        {"DiffuseColorBlue", DiffuseColorBlue, 1.0, "group", "Basic Color", usageKeyGroup | usageGrouped},
        {"DiffuseColorAlpha", DiffuseColorAlpha, 1.0, "slider,0.0,1.0,0.001", "Basic Color"},
        {"AmbientColorRed", AmbientColorRed, 0.218, "color", "Ambient Color", usageKeyGroup},
        {"AmbientColorGreen", AmbientColorGreen, 0.218, "group", "Ambient Color", usageKeyGroup | usageGrouped},
        {"AmbientColorBlue", AmbientColorBlue, 0.218, "group", "Ambient Color", usageKeyGroup | usageGrouped},
        {"SpecularColorRed", SpecularColorRed, 1.0, "color", "Specular Color", usageKeyGroup},
        {"SpecularColorGreen", SpecularColorGreen, 1.0, "group", "Specular Color", usageKeyGroup | usageGrouped},
        {"SpecularColorBlue", SpecularColorBlue, 1.0, "group", "Specular Color", usageKeyGroup | usageGrouped},
        {"SpecularPower", SpecularPower, 0.5, "slider,0,1,0.001", "Specular Color"},
        {"CameraSpecularFalloff", CameraSpecularFalloff, 0.65, "slider,0.0,1.0,0.001", "Specular Color"},
        {"EmissiveColorRed", EmissiveColorRed, 0.0, "color", "Emissive Color", usageKeyGroup},
        {"EmissiveColorGreen", EmissiveColorGreen, 0.0, "group", "Emissive Color", usageKeyGroup | usageGrouped},
        {"EmissiveColorBlue", EmissiveColorBlue, 0.0, "group", "Emissive Color", usageKeyGroup | usageGrouped},
        {"TexturePositionX", TexturePositionX, 0.0, "slider,0.0,1.0,0.001", "Texture Position",
         usageKeyGroup | usageNemoDeprecated},
        {"TexturePercentX", TexturePercentX, 1.0, "slider,0.0,1.0,0.001", "Texture Position",
         usageKeyGroup | usageNemoDeprecated},
        {"TexturePositionY", TexturePositionY, 0.0, "slider,0.0,1.0,0.001", "Texture Position",
         usageKeyGroup | usageNemoDeprecated},
        {"TexturePercentY", TexturePercentY, 1.0, "slider,0.0,1.0,0.001", "Texture Position",
         usageKeyGroup | usageNemoDeprecated},
        {"AutoAspectZoom", AutoAspectZoom, false, "checkbox", "Texture Position", usageNemoDeprecated},
        {"FillX", FillX, 0.0, "slider,-100,100,0.001,-4,4,0.001", "Fill", usageNemoOnly},
        {"FillY", FillY, 0.0, "slider,-100,100,0.001,-4,4,0.001", "Fill", usageNemoOnly},
        {"FillWidth", FillWidth, 1.0, "slider,0,100,0.001,0.0,10.0,0.001", "Fill", usageNemoOnly},
        {"FillHeight", FillHeight, 1.0, "slider,0,100,0.001,0.0,10.0,0.001", "Fill", usageNemoOnly},
        {"ShapeX", ShapeX, 0.0, "slider,-100,100,0.001,-4,4,0.001", "Shape", usageNemoOnly},
        {"ShapeY", ShapeY, 0.0, "slider,-100,100,0.001,-4,4,0.001", "Shape", usageNemoOnly},
        {"ShapeWidth", ShapeWidth, 1.0, "slider,0,100,0.001,0.0,10.0,0.001", "Shape", usageNemoOnly},
        {"ShapeHeight", ShapeHeight, 1.0, "slider,0,100,0.001,0.0,10,0.001", "Shape", usageNemoOnly},
        {"ShapeInvert", ShapeInvert, false, "checkbox", "Shape", usageConstant | usageInternal},
        {"VornShape", VornShape, false, "checkbox", "Shape", usageConstant | usageInternal},
        {"DetailID", DetailID, -1, "", "", usageConstant | usageNoSerialize | usageInternal},
    });
    type.GetParameterTypeForUpdate(Visible)->SetUsage(usageConstant | usageInternal);
    type.GetParameterTypeForUpdate(Flags)->SetUsage(usageConstant | usageInternal);
    type.GetParameterTypeForUpdate(TimeType)->SetUsage(usageInternal);
    type.AllowParentConnection({"Transform", ctObjectToMaterial});
}

ObjectPtr Material::CreateDependentOf(Object& owner)
{
    const GraphFactoryPtr& factory = owner.GetGraphFactory();
    const ObjectPtr material = factory->CreateObject(ClassName);
    KIV_ASSERT(material);
    material->SetIsDependent(true);
    factory->CreateConnection(ctObjectToMaterial, owner.GetThisPtr(), material);
    return material;
}

bool Material::ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                                double newPixelAspect, double aspectChange)
{
    const bool changed = Object::ChangeResolution(oldWidth, oldHeight, oldPixelAspect, newWidth, newHeight,
                                                  newPixelAspect, aspectChange);
    if (!Parms()[AutoAspectZoom].GetValue().AsBool() || !IsAspectChanged(aspectChange))
        return changed;

    // A narrower frame shows the middle of the image. Only the last change counts.
    const double shown = std::min(aspectChange, 1.0);
    Parms()[TexturePercentX].SetValue(shown);
    Parms()[TexturePositionX].SetValue((1.0 - shown) * 0.5);
    return true;
}

bool Material::Initialize(bool create)
{
    // The render bridge sends only what is marked as changed.
    Parms()[UseLighting].SetIsCalcValueChanged(true);
    return Object::Initialize(create);
}

bool Material::SerializeFixup(IFixupCallback* fixup)
{
    for (const long index : {MainImage, SecondImage, ShapeImage}) {
        Parameter& image = Parms()[index];
        image.SetValue(fixup->GetFixupObjectID(image.GetValue().AsID()));
    }
    return true;
}

} // namespace IMGObjectsStandard
