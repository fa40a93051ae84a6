#pragma once

#include "img/engine/Object.h"

namespace IMGObjectsStandard {

/// One drawn copy of a layer's letters or shape, with an offset, a growth, a blur and a fill of its own.
/// Faces, edges and shadows are drawn alike: DetailType only names the role for editors.
class Detail : public IMGEngine::Object {
public:
    static constexpr char ClassName[] = "Detail";
    using MyType = IMGEngine::TypeOf<Detail, Object>;
    static void InitializeType(MyType& type);

    /// A Size of 1 is no growth. FillImage and ShapeImage are object ids of image providers.
    static inline IMGEngine::ParameterIndex DetailType, OffsetX, OffsetY, Size, Blur, Opacity, FillType, FillColorRed,
        FillColorGreen, FillColorBlue, FillImage, FillMapping, FillX, FillY, FillWidth, FillHeight, ShapeX, ShapeY,
        ShapeWidth, ShapeHeight, ShapeImage, ShapeInvert, VornShape, GlyphChannel;

    static constexpr char dtFace[] = "dtFace";

    // Values of FillType.
    static constexpr char ftColor[] = "ftColor";
    static constexpr char ftImage[] = "ftImage";

    // Values of FillMapping: the piece of text over which the image is spread.
    static constexpr char fmLayer[] = "fmLayer";
    static constexpr char fmLine[] = "fmLine";
    static constexpr char fmWord[] = "fmWord";
    static constexpr char fmLetter[] = "fmLetter";
    static constexpr char fmDetail[] = "fmDetail";

    using Object::Object;

    static bool HasImageFill(const Object& detail);
    /// Gives a segment's calc values the detail's colour, which is transparent while the detail is hidden.
    static void ColorSegment(const Object& detail, IMGEngine::ParameterList& segment);

    bool SerializeFixup(IMGEngine::IFixupCallback* fixup) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;
};

} // namespace IMGObjectsStandard
