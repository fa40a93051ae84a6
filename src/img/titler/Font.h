#pragma once

#include "img/engine/Object.h"

namespace IMGObjectsStandard {

/// One font of a title. It hangs below the scene, and letters name it by its object id.
///
/// Only in the mode imEditFonts does a change reach the text layers by itself. In any other, whoever changes the font
/// also sets their DetailChanged.
class Font : public IMGEngine::Object {
public:
    static constexpr char ClassName[] = "Font";
    using MyType = IMGEngine::TypeOf<Font, Object>;
    static void InitializeType(MyType& type);

    /// Kerning and Leading are stored, but no layout reads them.
    static inline IMGEngine::ParameterIndex FontFamily, PointsHeight, PointsWidth, IsItalic, IsBold, IsUnderline,
        IsStrikeout, Kerning, Leading;

    using Object::Object;

    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;
};

} // namespace IMGObjectsStandard
