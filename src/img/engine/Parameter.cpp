#include "img/engine/Parameter.h"

#include "img/engine/ArchiveItem.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/ValueUtilities.h"

namespace IMGEngine {

struct Parameter::Extras {
    std::optional<std::string> range;
    ObserverList observers;
};

Parameter::Parameter(const ParameterType& type, Object* owner)
    : _type(&type)
    , _usage(type.GetUsage())
    , _value(type.GetDefaultValue())
    , _calcValue(_value)
    , _owner(owner)
{
}

Parameter::Parameter(const Parameter& other)
{
    CopyState(other);
}

Parameter& Parameter::operator=(const Parameter& other)
{
    CopyState(other);
    return *this;
}

Parameter::Parameter(Parameter&& other) noexcept = default;

Parameter& Parameter::operator=(Parameter&& other) noexcept
{
    CopyState(other);
    _extras = std::move(other._extras);
    return *this;
}

Parameter::~Parameter() = default;

void Parameter::CopyState(const Parameter& other)
{
    _type = other._type;
    _usage = other._usage;
    _value.Replace(other._value);
    _calcValue.Replace(other._calcValue);
    _owner = other._owner;
    _changed = other._changed;
}

Parameter& Parameter::Placeholder()
{
    static const ParameterType type("", false, "", "", usageNormal);
    static Parameter placeholder = [] {
        Parameter parameter(type);
        parameter._isPlaceholder = true;
        return parameter;
    }();
    return placeholder;
}

Parameter::Extras& Parameter::GetExtras()
{
    if (!_extras)
        _extras = std::make_unique<Extras>();
    return *_extras;
}

const std::string& Parameter::GetRange() const
{
    return _extras && _extras->range ? *_extras->range : _type->GetRange();
}

void Parameter::SetRange(std::string_view range)
{
    if (!_isPlaceholder)
        GetExtras().range = range;
}

void Parameter::SetValue(const Value& value)
{
    // The held value stands on the left, so that the comparison is made in the parameter's kind.
    if (_isPlaceholder || _value == value)
        return;

    const bool wasDefault = (_usage & usageConstantAtDefault) && _value == GetDefaultValue();
    _value = value;
    _calcValue = _value;
    const bool isDefault = (_usage & usageConstantAtDefault) && _value == GetDefaultValue();

    if (!(_usage & usageNoFlags)) {
        _changed = true;
        FlagOwner(wasDefault || isDefault);
    }
    try {
        Announce(etValueChanged);
    } catch (...) {
        // The value is set; an observer's failure is not the caller's.
    }
}

void Parameter::SetCalcValue(const Value& value)
{
    if (_isPlaceholder || _calcValue == value)
        return;

    _calcValue = value;
    _changed = true;
    if (!(_usage & usageNoFlags))
        FlagOwner(false);
    Announce(etCalcValueChanged);
}

void Parameter::ResetCalcValue()
{
    SetIsCalcValueChanged(true);
    SetCalcValue(_value);
}

void Parameter::FlagOwner(bool crossesDefault)
{
    if (!_owner)
        return;
    _owner->SetHaveCalcValuesChanged(true);

    const bool changesResources = crossesDefault || (_usage & (usageConstant | usageConstantNeedRebuild));
    if (!changesResources || !_owner->GetGraphFactory())
        return;
    _owner->GetGraphFactory()->SetHaveResourceValuesChanged(true);
    if (_usage & usageConstantNeedRebuild)
        _owner->SetNeedRebuild(true);
}

void Parameter::Announce(EventType event)
{
    const bool tellOwner = _usage & usageNotifyOwner;
    if (_owner && (_extras || tellOwner))
        NotifyObservers(event, _owner->GetThisPtr(), tellOwner);
}

void Parameter::AddObserver(const ObjectPtr& observer)
{
    if (!_isPlaceholder)
        GetExtras().observers.Add(observer);
}

bool Parameter::HasObserver(const Object& observer) const
{
    return _extras && _extras->observers.Contains(observer);
}

void Parameter::NotifyObservers(EventType event, const ObjectPtr& source, bool tellOwner)
{
    // An observer may change the owner's list and so move this parameter: take what is needed first.
    const ObjectPtr owner = _owner ? _owner->GetThisPtr() : nullptr;
    const std::string name = GetName();
    const bool tellSource = tellOwner && owner && source && !HasObserver(*owner);

    if (_extras)
        _extras->observers.Notify(event, owner, source, name);
    if (tellSource)
        source->ReceiveUpdate(event, owner, owner, name);
}

bool Parameter::HoldsPath() const
{
    return GetRange().starts_with("filename");
}

Value Parameter::ReadValue(const ArchiveItem& item) const
{
    const ValueType type = _value.GetValueType();
    const bool isOlderForm = item.HasAttributeValue("Value");
    const Value& stored = isOlderForm ? item.GetAttributeValue("Value") : item.GetLiteralValue();

    if (type == vtInt64)
        return ValueUtilities::ReadStoredValue(stored, type);
    if (type == vtBool && !isOlderForm)
        return stored.AsLong();
    if (type == vtData && !isOlderForm)
        return item.GetValue();
    return stored;
}

void Parameter::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    if (IsWriting(direction)) {
        item.SetName("imgParm");
        item.AddAttribute("Name", GetName());
        item.SetValue(HoldsPath() ? Value(ValueUtilities::SystemToPath(_value.AsString())) : _value);
        return;
    }
    if (_isPlaceholder)
        return;

    _value = ReadValue(item);
    if (HoldsPath())
        _value = ValueUtilities::PathToSystem(_value.AsString());
    _calcValue.Replace(_value);
    _changed = true;
    Announce(etValueChanged);
}

} // namespace IMGEngine
