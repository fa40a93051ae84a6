#pragma once

#include "img/engine/Object.h"

namespace IMGEngine {

/// The base of every object that supplies a picture. It hangs below the scene, and materials name it by its id.
///
/// IsContentChanged asks the render bridge for a FillBuffer, and the bridge lowers it again. A subclass that
/// replaces PreProcess raises it itself when its picture changes.
class ImageProvider : public Object {
public:
    static constexpr char ClassName[] = "ImageProvider";
    using MyType = TypeOf<ImageProvider, Object, DoNotShowType | BaseClass>;
    static void InitializeType(MyType& type);

    static inline ParameterIndex SourceType, ProviderDescription, SupportedFiles, ImageName, KeepWithNext, Width,
        Height, ColorFormat, PixelAspect, Opacity, FitMode, IsContentChanged, NemoGenerator, VornMapping;

    using Object::Object;

    /// Takes the raster of the current scene. Runs again, without `create`, whenever that raster changes.
    bool Initialize(bool create) override;
    bool ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                          double newPixelAspect, double aspectChange) override;
    bool PreProcess() override;
    /// Writing into an element that is already named "imgModifiable" gives only a short reference to the provider.
    void Serialize(ArchiveItem& item, ArchiveDirection direction) override;

    /// Writes all Width x Height pixels, in rows `pitch` bytes apart, and leaves the padding alone.
    /// Of four bytes the last is alpha. The base draws a grey ramp.
    virtual bool FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch);
};

} // namespace IMGEngine
