#include "img/engine/ImageProvider.h"

#include "img/engine/ArchiveItem.h"
#include "img/engine/GraphFactory.h"

#include <algorithm>

namespace IMGEngine {

void ImageProvider::InitializeType(MyType& type)
{
    constexpr auto quiet = usageInternal | usageNoFlags;
    constexpr auto transient = quiet | usageNoStateSerialize;
    constexpr auto sources = "enumstring,None=srcNone,Local=srcLocal,Explicit=srcExplicit,Implicit=srcImplicit";
    // The capital S is in stored documents.
    constexpr auto formats = "enumString,Alpha=clrA8,Color (24 bit)=clrRGB888,Color+Alpha (32 bit)=clrRGBA8888";
    constexpr auto fits = "enumstring,Full=fitFull,Best=fitBest,Width=fitWidth,Height=fitHeight,"
                          "Width (keep aspect)=fitWidthKeepAspect,Height (keep aspect)=fitHeightKeepAspect,"
                          "Fill (keep aspect)=fitFillKeepAspect";
    type.AddParameterTypes({
        {"SourceType", SourceType, "srcNone", sources, "", quiet},
        {"ProviderDescription", ProviderDescription, "", "", "", transient},
        {"SupportedFiles", SupportedFiles, "", "", "", transient},
        {"ImageName", ImageName, "", "", "Image", usageInternal | usageConstant},
        {"KeepWithNext", KeepWithNext, false, "checkbox", "Image", usageNemoDeprecated},
        {"Width", Width, 256, "", "", quiet},
        {"Height", Height, 256, "", "", quiet},
        {"ColorFormat", ColorFormat, "clrRGBA8888", formats, "", quiet},
        {"PixelAspect", PixelAspect, 1.0, "", "", quiet},
        {"Opacity", Opacity, 1.0, "slider,0.0,1.0", "Image", usageNemoDeprecated},
        {"FitMode", FitMode, "fitFull", fits, "Image", usageConstant},
        {"IsContentChanged", IsContentChanged, true, "", "", transient},
        {"NemoGenerator", NemoGenerator, "", "", "", transient},
        {"VornMapping", VornMapping, "fmLetter", "", "", transient},
    });

    ParameterType* modifiable = type.GetParameterTypeForUpdate(Modifiable);
    modifiable->SetUsage(usageNormal);
    modifiable->SetRange("bits,None=mtNone,Drop=mtDrop,Start Clip=mtStart,End Clip=mtEnd,Use Clip Audio=mtAudio");
    type.GetParameterTypeForUpdate(Visible)->SetUsage(usageConstant);
    type.AllowParentConnection({"Scene", ctSceneToImage});
}

bool ImageProvider::Initialize(bool create)
{
    if (const ObjectPtr scene = GetGraphFactory()->GetCurrentScene()) {
        Parms()[Width].SetValue(scene->Parms()["SceneWidth"].GetCalcValue());
        Parms()[Height].SetValue(scene->Parms()["SceneHeight"].GetCalcValue());
        Parms()[PixelAspect].SetValue(scene->Parms()["ScenePixelAspect"].GetCalcValue());
    }
    return Object::Initialize(create);
}

bool ImageProvider::ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth,
                                     long newHeight, double newPixelAspect, double /*aspectChange*/)
{
    if (newWidth != oldWidth || newHeight != oldHeight || newPixelAspect != oldPixelAspect)
        Initialize(false);
    return false;
}

bool ImageProvider::PreProcess()
{
    if (HaveCalcValuesChanged())
        Parms()[IsContentChanged].SetValue(true);
    return true;
}

void ImageProvider::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    if (direction != adWrite || item.GetName() != "imgModifiable") {
        Object::Serialize(item, direction);
        return;
    }
    item.AddAttribute("ObjectID", GetObjectID());
    item.AddAttribute("HostSourceRefID", Parms()[SourceRefID].GetCalcValue().AsString());
    item.AddAttribute("Name", Parms()[Name].GetCalcValue().AsString());
}

bool ImageProvider::FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch)
{
    const long width = Parms()[Width].GetCalcValue().AsLong();
    const long height = Parms()[Height].GetCalcValue().AsLong();
    for (long row = 0; row < height; ++row) {
        const auto grey = static_cast<unsigned char>(std::min(127 + row / 4, 255L));
        const unsigned char pixel[] = {grey, grey, grey, 255};
        const long written = std::min<long>(bytesPerPixel, std::size(pixel));
        for (long column = 0; column < width; ++column)
            std::copy_n(pixel, written, buffer + row * pitch + column * bytesPerPixel);
    }
    return true;
}

} // namespace IMGEngine
