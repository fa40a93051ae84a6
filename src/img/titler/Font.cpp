#include "img/titler/Font.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/ITextLayer.h"

using namespace IMGEngine;

namespace IMGObjectsStandard {

void Font::InitializeType(MyType& type)
{
    constexpr auto hidden = usageNotifyOwner | usageInternal;
    type.AddParameterTypes({
        {"FontFamily", FontFamily, "Arial", "font", "Font", usageNotifyOwner},
        {"PointsHeight", PointsHeight, 12, "slider,4,400,1", "Font", usageNotifyOwner},
        {"PointsWidth", PointsWidth, 0, "slider,0,400,1", "Font", hidden},
        {"IsItalic", IsItalic, false, "checkbox", "Font", hidden},
        {"IsBold", IsBold, false, "checkbox", "Font", hidden},
        {"IsUnderline", IsUnderline, false, "checkbox", "Font", hidden},
        {"IsStrikeout", IsStrikeout, false, "checkbox", "Font", hidden},
        {"Kerning", Kerning, 0.0, "", "", usageInternal},
        {"Leading", Leading, 0.0, "", "", usageInternal},
    });
    type.AllowParentConnection({"Scene", ctSceneToFont});
}

bool Font::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                          const std::string& parmName)
{
    const bool result = Object::ObserverUpdate(event, sender, source, parmName);
    if (event != etValueChanged || GetGraphFactory()->GetIMGMode() != imEditFonts || !GetFirstParent(ctSceneToFont))
        return result;

    for (const ObjectPtr& layer : GetGraphFactory()->GetObjects("TextLayer")) {
        if (layer->FindInterface<ITextLayer>()->IsFontIDInUse(GetObjectID())) {
            layer->Parms()["DetailChanged"].SetValue(true);
            layer->Parms()["IsTextChanged"].SetValue(true);
        }
    }
    return true;
}

} // namespace IMGObjectsStandard
