#include "img/objects/Scene.h"

#include "img/engine/ArchiveItem.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/ResDebug.h"
#include <cmath>

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr char kPostBlendRange[] =
    "enumstring,Normal=bfoNormal,Average=bfoAverage,Clear=bfoClear,Darken=bfoDarken,Lighten=bfoLighten,"
    "Multiply=bfoMultiply,Screen=bfoScreen,ColorBurn=bfoColorBurn,ColorDodge=bfoColorDodge,"
    "Overlay=bfoOverlay,SoftLight=bfoSoftLight,HardLight=bfoHardLight,Add=bfoAdd,Subtract=bfoSubtract,"
    "Difference=bfoDifference,InverseDifference=bfoInverseDifference,Exclusion=bfoExclusion";

constexpr char kMenuColorRange[] = "slider,0.0,1.0,0.001";
constexpr unsigned long kMenuColorUsage = usageConstant | usageInternal;

constexpr char kIconElement[] = "imgSceneIcon";
/// The IconFileName of an icon that lies in the document itself.
constexpr char kEmbeddedIconName[] = "internal";

// What older documents mean when they store no duration or frame rate.
constexpr double kLegacyDuration = 10.0;
constexpr double kLegacyFPS = 29.97;

} // namespace

void Scene::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"SceneWidth", SceneWidth, 720, "", "Settings", usageInternal},
        {"SceneHeight", SceneHeight, 480, "", "Settings", usageInternal},
        {"ScenePixelAspect", ScenePixelAspect, 0.9, "", "Settings", usageInternal},
        {"SceneInterlaced", SceneInterlaced, true, "checkbox", "Settings", usageInternal},
        {"SceneFPS", SceneFPS, 0.0, "", "Settings", usageInternal},
        {"SceneDuration", SceneDuration, 0.0, "", "Settings", usageInternal},
        {"SceneTimeMode", SceneTimeMode, "tmNoChange", "enumstring,Trim=tmNoChange,Stretch=tmStretch", "Settings"},
        {"AspectAdjust", AspectAdjust, false, "checkbox", "Settings", usageConstant | usageNemoDeprecated},
        {"IconTime", IconTime, 0.0, "timeDuration", "Icon"},
        {"IconTimeType", IconTimeType, "ttRelative", "enumstring,Relative=ttRelative,Absolute=ttAbsolute", "Icon",
         usageInternal},
        {"Opacity", Opacity, 1.0, "slider,0,1,0.001", "Blend"},
        {"DepthTest", DepthTest, true, "checkbox", "Blend", usageConstant},
        {"FileName", FileName, "", "", "", usageInternal},
        {"FrontClip", FrontClip, 1.0, "slider,0,10.0,0.001", "Clipping"},
        {"BackClip", BackClip, 200.0, "slider,11.0,4000.0,0.001,11.0,400.0,0.001", "Clipping"},
        {"IconFileName", IconFileName, "", "", "", usageInternal},
        {"OrigLeadin", OrigLeadin, 0.0, "timeDuration", "", usageInternal},
        {"OrigLeadout", OrigLeadout, 0.0, "timeDuration", "", usageInternal},
        {"CurrLeadin", CurrLeadin, 0.0, "timeDuration", "", usageInternal},
        {"CurrLeadout", CurrLeadout, 0.0, "timeDuration", "", usageInternal},
        {"EndUserScene", EndUserScene, false, "", "", usageInternal},
        {"SceneVersion", SceneVersion, 0, "", "Settings", usageInternal},
        {"UseDefaultLight", UseDefaultLight, true, "checkbox", "Settings", usageConstant},
        {"BlendFilterWithOriginal", BlendFilterWithOriginal, false, "checkbox", "Post Blend",
         usageConstant | usageNotifyOwner},
        {"BlendFilterWithOriginalMode", BlendFilterWithOriginalMode, "bfoNormal", kPostBlendRange, "Post Blend"},
        {"DVDNormalARed", DVDNormalARed, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalAGreen", DVDNormalAGreen, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalABlue", DVDNormalABlue, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalAAlpha", DVDNormalAAlpha, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalBRed", DVDNormalBRed, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalBGreen", DVDNormalBGreen, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalBBlue", DVDNormalBBlue, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalBAlpha", DVDNormalBAlpha, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalCRed", DVDNormalCRed, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalCGreen", DVDNormalCGreen, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalCBlue", DVDNormalCBlue, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalCAlpha", DVDNormalCAlpha, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalDRed", DVDNormalDRed, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalDGreen", DVDNormalDGreen, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalDBlue", DVDNormalDBlue, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDNormalDAlpha", DVDNormalDAlpha, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveARed", DVDActiveARed, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveAGreen", DVDActiveAGreen, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveABlue", DVDActiveABlue, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveAAlpha", DVDActiveAAlpha, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveBRed", DVDActiveBRed, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveBGreen", DVDActiveBGreen, 0.33, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveBBlue", DVDActiveBBlue, 0.33, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveBAlpha", DVDActiveBAlpha, 0.5, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveCRed", DVDActiveCRed, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveCGreen", DVDActiveCGreen, 0.66, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveCBlue", DVDActiveCBlue, 0.66, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveCAlpha", DVDActiveCAlpha, 0.5, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveDRed", DVDActiveDRed, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveDGreen", DVDActiveDGreen, 1.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveDBlue", DVDActiveDBlue, 1.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDActiveDAlpha", DVDActiveDAlpha, 0.5, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedARed", DVDSelectedARed, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedAGreen", DVDSelectedAGreen, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedABlue", DVDSelectedABlue, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedAAlpha", DVDSelectedAAlpha, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedBRed", DVDSelectedBRed, 0.33, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedBGreen", DVDSelectedBGreen, 0.33, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedBBlue", DVDSelectedBBlue, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedBAlpha", DVDSelectedBAlpha, 0.5, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedCRed", DVDSelectedCRed, 0.66, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedCGreen", DVDSelectedCGreen, 0.66, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedCBlue", DVDSelectedCBlue, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedCAlpha", DVDSelectedCAlpha, 0.5, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedDRed", DVDSelectedDRed, 1.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedDGreen", DVDSelectedDGreen, 1.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedDBlue", DVDSelectedDBlue, 0.0, kMenuColorRange, "", kMenuColorUsage},
        {"DVDSelectedDAlpha", DVDSelectedDAlpha, 0.5, kMenuColorRange, "", kMenuColorUsage},
        {"ForceLightUpdate", ForceLightUpdate, false, "", "", usageConstant | usageNoSerialize | usageInternal},
        {"PiconScale", PiconScale, false, "", "", usageNoFlags | usageInternal},
        {"Translated", Translated, false, "", "", usageNoFlags | usageInternal},
    });
}

bool Scene::ChangeDuration(double, double newDuration, TimeMode)
{
    ObjectTime time = GetObjectTime();
    time.SetEnd(newDuration);
    SetObjectTime(time);
    Parms()[SceneDuration].SetValue(newDuration);
    return false;
}

void Scene::SnapTime(double frameDuration)
{
    Object::SnapTime(frameDuration);

    double duration = Parms()[SceneDuration].GetCalcValue().AsDouble();
    if (frameDuration != 0)
        duration = std::trunc(duration / frameDuration + 0.5) * frameDuration;
    Parms()[SceneDuration].SetValue(std::max(duration, GetObjectTime().GetEnd()));
}

bool Scene::ChangeResolution(long, long, double, long newWidth, long newHeight, double newPixelAspect, double)
{
    Parms()[SceneWidth].SetValue(newWidth);
    Parms()[SceneHeight].SetValue(newHeight);
    Parms()[ScenePixelAspect].SetValue(newPixelAspect);
    return false;
}

void* Scene::GetInterface(const std::string& name)
{
    return name == IEmbeddedIcons::InterfaceName ? static_cast<IEmbeddedIcons*>(this) : Object::GetInterface(name);
}

// Documents

void Scene::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    if (IsWriting(direction)) {
        Object::Serialize(item, direction);
        WriteIcon(item);
        return;
    }

    if (ObjectTime::IsLegacyElement(item.GetChild("imgObjectTime")))
        PrepareForLegacyDocument();
    Object::Serialize(item, direction);
    ReadIcon(item);
    if (!Parms()[Flags].GetCalcValue().Contains(fProxy))
        ApplySettingsToFactory();
}

void Scene::PrepareForLegacyDocument()
{
    // From a duration of 0, no object follows when the document's duration is set.
    GraphFactory* factory = GetGraphFactory().get();
    IMG_TRACE(moduleObjects, topicDetail, "Scene::Serialize() - clearing duration (gf=%p) - started\n",
              static_cast<void*>(factory));
    factory->SetDuration(0.0, tmNoChange);
    IMG_TRACE(moduleObjects, topicDetail, "Scene::Serialize() - clearing duration (gf=%p) - finished\n",
              static_cast<void*>(factory));
    factory->SetFPS(0.0);
    factory->SetResolution(0, 0, 0.0);

    Parms()[SceneDuration].SetValue(kLegacyDuration);
    Parms()[SceneFPS].SetValue(kLegacyFPS);
}

void Scene::ApplySettingsToFactory()
{
    GraphFactory* factory = GetGraphFactory().get();
    IMG_TRACE(moduleObjects, topicDetail, "Scene::Serialize() - setting duration from scene (gf=%p) - started\n",
              static_cast<void*>(factory));
    factory->SetDuration(Parms()[SceneDuration].GetValue().AsDouble(), tmNoChange);
    IMG_TRACE(moduleObjects, topicDetail, "Scene::Serialize() - setting duration from scene (gf=%p) - finished\n",
              static_cast<void*>(factory));
    factory->SetFPS(Parms()[SceneFPS].GetValue().AsDouble());
    factory->SetResolution(Parms()[SceneWidth].GetValue().AsLong(), Parms()[SceneHeight].GetValue().AsLong(),
                           Parms()[ScenePixelAspect].GetValue().AsDouble());
}

// The icon

void Scene::ReadIcon(const ArchiveItem& item)
{
    const ArchiveItem& icon = item.GetChild(kIconElement);
    if (icon.GetName() != kIconElement || !Parms()[IconFileName].GetValue().Contains(kEmbeddedIconName))
        return;

    if (icon.HasBinary())
        SetIconData(icon.GetValue().GetDataLength(), icon.GetValue().AsData());
    else
        ClearIconData();
}

void Scene::WriteIcon(ArchiveItem& item) const
{
    if (!_icon.empty() && Parms()[IconFileName].GetValue() == kEmbeddedIconName)
        item.AddChild(ArchiveItem(kIconElement)).SetBinary(_icon.data(), _icon.size());
}

bool Scene::SetIconData(long size, const void* data)
{
    if (size < 0 || size >= kIconSizeLimit) {
        ClearIconData();
        return false;
    }

    // Copied before the present bytes go, since `data` may point into them.
    const auto* bytes = static_cast<const unsigned char*>(data);
    _icon = std::vector(bytes, bytes + size);
    return true;
}

bool Scene::ClearIconData()
{
    _icon = std::vector<unsigned char>();
    return true;
}

} // namespace IMGObjectsStandard
