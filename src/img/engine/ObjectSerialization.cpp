#include "img/engine/Object.h"

#include "base/Assert.h"
#include "img/engine/ArchiveItem.h"
#include "img/engine/GraphFactory.h"

namespace IMGEngine {
namespace {

constexpr char kTimeElement[] = "imgObjectTime";
constexpr char kDynamicTypesElement[] = "imgDynamicParmTypes";
constexpr char kParametersElement[] = "imgParameterList";

} // namespace

void Object::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    if (IsWriting(direction))
        WriteTo(item, direction);
    else
        ReadFrom(item, direction);
}

void Object::WriteTo(ArchiveItem& item, ArchiveDirection direction)
{
    item.SetName("imgObject");
    item.AddAttribute("Type", _type->GetSimpleName());
    item.AddAttribute("ID", _objectID);
    item.AddAttribute("RefID", _parameters[SourceRefID].GetCalcValue());

    _objectTime.Serialize(item.AddChild(ArchiveItem(kTimeElement)), direction);
    if (!_dynamicParameterTypes.empty()) {
        ArchiveItem& types = item.AddChild(ArchiveItem(kDynamicTypesElement));
        for (const auto& type : _dynamicParameterTypes)
            type->Serialize(types.AddChild({}), direction);
    }
    _parameters.Serialize(item.AddChild(ArchiveItem(kParametersElement)), direction);
}

void Object::ReadFrom(const ArchiveItem& item, ArchiveDirection direction)
{
    KIV_ASSERT(_graphFactory);

    ArchiveItem time = item.GetChild(kTimeElement);
    _objectTime.Serialize(time, direction);
    if (ObjectTime::IsLegacyElement(time) && _graphFactory->GetDuration() != 0)
        _objectTime.Scale(_graphFactory->GetDuration());

    for (ArchiveItem storedType : item.GetChild(kDynamicTypesElement).Children()) {
        auto type = std::make_unique<ParameterType>();
        type->Serialize(storedType, direction);
        AppendDynamicParameter(std::move(type));
    }

    const Value freshRefID = _parameters[SourceRefID].GetValue();
    ArchiveItem parameters = item.GetChild(kParametersElement);
    _parameters.Serialize(parameters, direction);
    if (direction == adReadAsCopies)
        _parameters[SourceRefID].SetValue(freshRefID);
    else
        _graphFactory->UpdateNextRefID(_parameters[SourceRefID].GetValue().AsID());
}

bool Object::SerializeFixup(IFixupCallback*)
{
    return true;
}

bool Object::PostSerializeRead()
{
    return false;
}

bool Object::UndoCustom(ArchiveItem&)
{
    return false;
}

bool Object::RedoCustom(ArchiveItem&)
{
    return false;
}

} // namespace IMGEngine
