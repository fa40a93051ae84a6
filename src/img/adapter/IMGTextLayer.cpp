#include "img/adapter/IMGTextLayer.h"

#include "base/NotificationCenter.h"
#include "img/adapter/Guarded.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/ITextLayer.h"

using namespace IMGEngine;

namespace IMGAdapter {
namespace {

ObjectPtr FindFace(Object& layer)
{
    const auto* text = layer.FindInterface<ITextLayer>();
    const ObjectPtr look = text ? layer.GetGraphFactory()->GetObjectByID(text->GetLookID(0)) : nullptr;
    const std::vector<ObjectPtr> details = look ? look->GetChildObjects(ctLookToDetail) : std::vector<ObjectPtr>();
    return details.empty() ? nullptr : details.back();
}

} // namespace

template <class Edit>
bool IMGTextLayer::EditText(const Edit& edit)
{
    const long layerID = Ask(kNoID, [&](Object& object) {
        auto* layer = object.FindInterface<ITextLayer>();
        return layer && edit(*layer) ? object.GetObjectID() : kNoID;
    });
    if (layerID == kNoID)
        return false;

    // Outside the lock, so that an observer may wait for a thread that is waiting for the engine.
    try {
        Base::NotificationCenter::Default().Post(std::string(kTextChangedNotification), nullptr, layerID);
    } catch (...) {
        LogFailure();
    }
    return true;
}

std::string IMGTextLayer::GetText()
{
    return AskAs<ITextLayer>(std::string(), [](ITextLayer& layer) { return layer.GetText(); });
}

long IMGTextLayer::GetLetterCount()
{
    return AskAs<ITextLayer>(0L, [](ITextLayer& layer) { return layer.GetLetterCount(); });
}

bool IMGTextLayer::ReplaceText(const std::string& text)
{
    return EditText([&](ITextLayer& layer) { return layer.ReplaceText(text); });
}

void IMGTextLayer::InsertString(const std::string& text, bool replaceSelection, long fontID, long lookID, long kerning,
                                long leading)
{
    EditText([&](ITextLayer& layer) {
        const bool deleted = replaceSelection && layer.DeleteText("dtSelected", 0, 0);
        const bool inserted = layer.InsertString(text, fontID, lookID, kerning, leading);
        return deleted || inserted;
    });
}

long IMGTextLayer::GetFontID(long index)
{
    return AskAs<ITextLayer>(kNoID, [&](ITextLayer& layer) { return index < 0 ? kNoID : layer.GetFontID(index); });
}

long IMGTextLayer::GetLookID(long index)
{
    return AskAs<ITextLayer>(kNoID, [&](ITextLayer& layer) { return index < 0 ? kNoID : layer.GetLookID(index); });
}

void IMGTextLayer::GetFaceColor(double& red, double& green, double& blue, double& alpha)
{
    Ask(false, [&](Object& layer) {
        const ObjectPtr face = FindFace(layer);
        if (!face)
            return false;

        red = face->Parms()["FillColorRed"].GetValue().AsDouble();
        green = face->Parms()["FillColorGreen"].GetValue().AsDouble();
        blue = face->Parms()["FillColorBlue"].GetValue().AsDouble();
        alpha = face->Parms()["Opacity"].GetValue().AsDouble();
        return true;
    });
}

void IMGTextLayer::SetFaceColor(double red, double green, double blue, double alpha)
{
    Ask(false, [&](Object& layer) {
        const ObjectPtr face = FindFace(layer);
        if (!face)
            return false;

        EditParameter(*face, "FillColorRed", red);
        EditParameter(*face, "FillColorGreen", green);
        EditParameter(*face, "FillColorBlue", blue);
        EditParameter(*face, "Opacity", alpha);
        // A detail tells its layers only in the editing modes.
        layer.SetHaveCalcValuesChanged(true);
        return true;
    });
}

} // namespace IMGAdapter
