#pragma once

#include "img/engine/Forward.h"
#include "img/engine/ParameterType.h"

namespace IMGEngine {

/// One named value of an object or a segment.
///
/// It holds two values of the type's kind: the stored one, which edits and documents set, and the calc value, which
/// behaviours derive from it in every frame and which is drawn. A change flags the owner and tells the observers.
class Parameter {
public:
    explicit Parameter(const ParameterType& type, Object* owner = nullptr);
    /// Observers and an own range belong to one parameter: copying leaves them where they are, moving takes them along.
    Parameter(const Parameter& other);
    Parameter& operator=(const Parameter& other);
    Parameter(Parameter&& other) noexcept;
    Parameter& operator=(Parameter&& other) noexcept;
    ~Parameter();

    /// What a lookup answers when it finds nothing. It has no name, reads false, and ignores writes and observers.
    static Parameter& Placeholder();

    const std::string& GetName() const { return _type->GetName(); }
    const Value& GetDefaultValue() const { return _type->GetDefaultValue(); }
    const std::string& GetGroup() const { return _type->GetGroup(); }
    unsigned long GetUsage() const { return _usage; }

    const std::string& GetRange() const;
    /// Gives this parameter a range text of its own. The numbers stay the type's.
    void SetRange(std::string_view range);
    double GetRangeMin() const { return _type->GetRangeMin(); }
    double GetRangeMax() const { return _type->GetRangeMax(); }
    double GetRangeStep() const { return _type->GetRangeStep(); }

    const Value& GetValue() const { return _value; }
    /// Sets both values, unless the stored one is equal already. Never throws.
    void SetValue(const Value& value);

    const Value& GetCalcValue() const { return _calcValue; }
    void SetCalcValue(const Value& value);
    /// Back to the stored value. This counts as a change even when it is none.
    void ResetCalcValue();
    bool IsCalcValueDefault() const { return _calcValue == GetDefaultValue(); }
    bool IsCalcValueChanged() const { return _changed; }
    void SetIsCalcValueChanged(bool changed) { _changed = changed && !_isPlaceholder; }

    /// Held weakly. An observer that is added twice is told twice.
    void AddObserver(const ObjectPtr& observer);
    bool HasObserver(const Object& observer) const;
    void NotifyObservers(EventType event, const ObjectPtr& source, bool tellOwner);

    void Serialize(ArchiveItem& item, ArchiveDirection direction);

private:
    friend class ParameterList;
    /// What few parameters have: an own range, and observers.
    struct Extras;

    Extras& GetExtras();
    void CopyState(const Parameter& other);
    void FlagOwner(bool crossesDefault);
    void Announce(EventType event);
    bool HoldsPath() const;
    Value ReadValue(const ArchiveItem& item) const;

    const ParameterType* _type;
    unsigned long _usage;
    Value _value;
    Value _calcValue;
    Object* _owner;
    std::unique_ptr<Extras> _extras;
    bool _changed = false;
    bool _isPlaceholder = false;
};

} // namespace IMGEngine
