#pragma once

#include "img/engine/IEmbeddedIcons.h"
#include "img/engine/Object.h"

namespace IMGObjectsStandard {

/// The root of a graph. Its parameters are the settings of the whole: raster, frame rate, duration and how the result
/// is rendered. Reading a scene hands these to the graph factory, so the scene comes first in a document.
class Scene : public IMGEngine::Object, public IMGEngine::IEmbeddedIcons {
public:
    static constexpr char ClassName[] = "Scene";
    using MyType = IMGEngine::TypeOf<Scene, Object, IMGEngine::DoNotShowType>;
    static void InitializeType(MyType& type);

    /// Times are seconds. ForceLightUpdate asks the render bridge to send all lights again; the bridge clears it.
    static inline IMGEngine::ParameterIndex SceneWidth, SceneHeight, ScenePixelAspect, SceneInterlaced, SceneFPS,
        SceneDuration, SceneTimeMode, AspectAdjust, IconTime, IconTimeType, Opacity, DepthTest, FileName, FrontClip,
        BackClip, IconFileName, OrigLeadin, OrigLeadout, CurrLeadin, CurrLeadout, EndUserScene, SceneVersion,
        UseDefaultLight, BlendFilterWithOriginal, BlendFilterWithOriginalMode, ForceLightUpdate, PiconScale, Translated;
    /// The colours of a disc menu's buttons, which are only carried.
    static inline IMGEngine::ParameterIndex DVDNormalARed, DVDNormalAGreen, DVDNormalABlue, DVDNormalAAlpha,
        DVDNormalBRed, DVDNormalBGreen, DVDNormalBBlue, DVDNormalBAlpha, DVDNormalCRed, DVDNormalCGreen, DVDNormalCBlue,
        DVDNormalCAlpha, DVDNormalDRed, DVDNormalDGreen, DVDNormalDBlue, DVDNormalDAlpha, DVDActiveARed,
        DVDActiveAGreen, DVDActiveABlue, DVDActiveAAlpha, DVDActiveBRed, DVDActiveBGreen, DVDActiveBBlue,
        DVDActiveBAlpha, DVDActiveCRed, DVDActiveCGreen, DVDActiveCBlue, DVDActiveCAlpha, DVDActiveDRed,
        DVDActiveDGreen, DVDActiveDBlue, DVDActiveDAlpha, DVDSelectedARed, DVDSelectedAGreen, DVDSelectedABlue,
        DVDSelectedAAlpha, DVDSelectedBRed, DVDSelectedBGreen, DVDSelectedBBlue, DVDSelectedBAlpha, DVDSelectedCRed,
        DVDSelectedCGreen, DVDSelectedCBlue, DVDSelectedCAlpha, DVDSelectedDRed, DVDSelectedDGreen, DVDSelectedDBlue,
        DVDSelectedDAlpha;
    /// Never registered: no scene has this parameter.
    static inline IMGEngine::ParameterIndex SceneGUID;

    using Object::Object;

    bool ChangeDuration(double oldDuration, double newDuration, IMGEngine::TimeMode mode) override;
    void SnapTime(double frameDuration) override;
    bool ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                          double newPixelAspect, double aspectChange) override;
    void* GetInterface(const std::string& name) override;
    void Serialize(IMGEngine::ArchiveItem& item, IMGEngine::ArchiveDirection direction) override;

    /// An icon that is refused also drops the present one.
    bool SetIconData(long size, const void* data) override;
    bool ClearIconData() override;
    long GetIconSizeInBytes() const override { return std::ssize(_icon); }
    const unsigned char* GetIconData() const override { return _icon.empty() ? nullptr : _icon.data(); }

private:
    void PrepareForLegacyDocument();
    void ApplySettingsToFactory();
    void ReadIcon(const IMGEngine::ArchiveItem& item);
    void WriteIcon(IMGEngine::ArchiveItem& item) const;

    std::vector<unsigned char> _icon;
};

} // namespace IMGObjectsStandard
