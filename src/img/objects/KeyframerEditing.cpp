#include "img/objects/Keyframer.h"

#include "img/engine/ArchiveItem.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/ResDebug.h"
#include "img/engine/ValueUtilities.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

// The undo records, their attributes and their children.
constexpr char kSetPreBehavior[] = "SetPreBehavior";
constexpr char kSetPostBehavior[] = "SetPostBehavior";
constexpr char kSetKey[] = "SetKey";
constexpr char kDeleteKey[] = "DeleteKey";
constexpr char kParmName[] = "parmName";
constexpr char kOldValue[] = "oldValue";
constexpr char kNewValue[] = "newValue";
constexpr char kOldTimeL[] = "oldTimeL";
constexpr char kNewTimeL[] = "newTimeL";
constexpr char kOldKey[] = "oldKey";
constexpr char kNewKeyElement[] = "newKey";

constexpr char kBehaviorEnumeration[] = "TimeCurveBehavior";

ArchiveItem NewRecord(const char* kind, const TimeCurve& curve)
{
    ArchiveItem record(kind);
    record.AddAttribute(kParmName, curve.GetName());
    return record;
}

std::string NameOf(TimeCurveBehavior behavior)
{
    // A document may hold any number, and a curve treats one that has no name as tcbConstant.
    const bool hasName = behavior >= tcbDefault && behavior <= tcbProgressive;
    return ValueUtilities::EnumToString(hasName ? behavior : tcbConstant, kBehaviorEnumeration);
}

ArchiveItem BehaviorRecord(const char* kind, const TimeCurve& curve, TimeCurveBehavior from, TimeCurveBehavior to)
{
    ArchiveItem record = NewRecord(kind, curve);
    record.AddAttribute(kOldValue, NameOf(from));
    record.AddAttribute(kNewValue, NameOf(to));
    return record;
}

void WriteKey(ArchiveItem& record, const char* role, const CurveKey& key)
{
    record.AddChild(ArchiveItem(role)).AddChild(key.ToElement());
}

CurveKey ReadKey(const ArchiveItem& record, const char* role)
{
    CurveKey key;
    key.Read(record.GetChild(role).GetChild("imgCurveKey"));
    return key;
}

bool HasKeyAt(const TimeCurve& curve, long index)
{
    return index >= 0 && index < curve.GetKeyCount();
}

} // namespace

std::string Keyframer::GetParmName(long index) const
{
    return index >= 0 && index < GetTimeCurveCount() ? std::next(_curves.begin(), index)->first : "";
}

TimeCurveBehavior Keyframer::GetPreBehavior(const std::string& parmName) const
{
    const TimeCurve* curve = FindCurve(parmName);
    return curve ? curve->GetPreBehavior() : tcbDefault;
}

bool Keyframer::SetPreBehavior(const std::string& parmName, TimeCurveBehavior behavior)
{
    TimeCurve* curve = FindCurve(parmName);
    if (!curve)
        return false;

    Record(BehaviorRecord(kSetPreBehavior, *curve, curve->GetPreBehavior(), behavior));
    curve->SetPreBehavior(behavior);
    return true;
}

TimeCurveBehavior Keyframer::GetPostBehavior(const std::string& parmName) const
{
    const TimeCurve* curve = FindCurve(parmName);
    return curve ? curve->GetPostBehavior() : tcbDefault;
}

bool Keyframer::SetPostBehavior(const std::string& parmName, TimeCurveBehavior behavior)
{
    TimeCurve* curve = FindCurve(parmName);
    if (!curve)
        return false;

    Record(BehaviorRecord(kSetPostBehavior, *curve, curve->GetPostBehavior(), behavior));
    curve->SetPostBehavior(behavior);
    return true;
}

double Keyframer::CalculateValue(const std::string& parmName, double time, double defaultValue, double min, double max,
                                 double step)
{
    const TimeCurve* curve = FindCurve(parmName);
    return curve ? curve->CalculateValue(time, defaultValue, min, max, step) : 0;
}

long Keyframer::GetKeyCount(const std::string& parmName) const
{
    const TimeCurve* curve = FindCurve(parmName);
    return curve ? curve->GetKeyCount() : 0;
}

bool Keyframer::GetKey(const std::string& parmName, long index, CurveKeyType& type, double& time, double& value,
                       double& inX, double& inY, double& outX, double& outY, bool& continuous) const
{
    // The position just past the last key answers the default key.
    const TimeCurve* curve = FindCurve(parmName);
    if (!curve || index < 0 || index > curve->GetKeyCount())
        return false;

    const CurveKey key = curve->GetKey(index);
    type = key.GetType();
    time = key.GetTime();
    value = key.GetValue();
    inX = key.GetControlValue(ckcInX);
    inY = key.GetControlValue(ckcInY);
    outX = key.GetControlValue(ckcOutX);
    outY = key.GetControlValue(ckcOutY);
    continuous = key.GetCont();
    return true;
}

bool Keyframer::SetKey(const std::string& parmName, long index, CurveKeyType type, double time, double value,
                       double inX, double inY, double outX, double outY, bool continuous)
{
    TimeCurve* curve = FindCurve(parmName);
    if (!curve || (index != kNewKey && !HasKeyAt(*curve, index)))
        return false;

    const CurveKey oldKey = curve->GetKey(index);
    CurveKey key(type, time, value, inX, inY, outX, outY);
    key.SetCont(continuous);
    if (time == kKeepTime)
        key.SetTimeL(oldKey.GetTimeL());

    ArchiveItem record = NewRecord(kSetKey, *curve);
    if (index != kNewKey) {
        record.AddAttribute(kOldTimeL, oldKey.GetTimeL());
        WriteKey(record, kOldKey, oldKey);
        curve->DeleteKey(oldKey);
    }
    record.AddAttribute(kNewTimeL, key.GetTimeL());
    WriteKey(record, kNewKeyElement, key);

    // A key that stands in the way gets a record of its own, so that an undo brings it back.
    if (curve->HasKeyL(key.GetTimeL()))
        RemoveKey(*curve, curve->GetKeyL(key.GetTimeL()));
    Record(record);
    curve->SetKey(key);
    return true;
}

bool Keyframer::DeleteKey(const std::string& parmName, long index)
{
    TimeCurve* curve = FindCurve(parmName);
    if (!curve)
        return true;
    if (!HasKeyAt(*curve, index))
        return false;

    RemoveKey(*curve, curve->GetKey(index));
    return true;
}

bool Keyframer::ShiftKeys(double offset)
{
    IMG_TRACE(moduleObjects, topicTraversal, "Shift Keyframer %ld\n", GetObjectID());
    for (auto& [name, curve] : _curves) {
        curve.ShiftKeys(offset);
        for (long index = 0; index < curve.GetKeyCount(); ++index) {
            IMG_TRACE(moduleObjects, topicArchive, "Keyframer Detail %ld: Index=%ld Time=%g\n", GetObjectID(), index,
                      curve.GetKey(index).GetTime());
        }
    }
    return true;
}

bool Keyframer::UndoCustom(ArchiveItem& record)
{
    TimeCurve* curve = FindCurve(record.GetAttributeAsString(kParmName));
    if (curve && record.GetName() == kSetKey) {
        curve->DeleteKeyL(record.GetAttributeAsLong(kNewTimeL));
        if (record.HasAttributeValue(kOldTimeL))
            curve->SetKey(ReadKey(record, kOldKey));
    } else if (curve && record.GetName() == kDeleteKey) {
        curve->SetKey(ReadKey(record, kOldKey));
    } else {
        ReplayBehavior(record, kOldValue);
    }
    return Behavior::UndoCustom(record);
}

bool Keyframer::RedoCustom(ArchiveItem& record)
{
    TimeCurve* curve = FindCurve(record.GetAttributeAsString(kParmName));
    if (curve && record.GetName() == kSetKey) {
        if (record.HasAttributeValue(kOldTimeL))
            curve->DeleteKeyL(record.GetAttributeAsLong(kOldTimeL));
        curve->SetKey(ReadKey(record, kNewKeyElement));
    } else if (curve && record.GetName() == kDeleteKey) {
        curve->DeleteKey(ReadKey(record, kOldKey));
    } else {
        ReplayBehavior(record, kNewValue);
    }
    return Behavior::RedoCustom(record);
}

void Keyframer::RemoveKey(TimeCurve& curve, const CurveKey& key)
{
    ArchiveItem record = NewRecord(kDeleteKey, curve);
    WriteKey(record, kOldKey, key);
    Record(record);
    curve.DeleteKey(key);
}

void Keyframer::ReplayBehavior(const ArchiveItem& record, const char* valueAttribute)
{
    const std::string parmName = record.GetAttributeAsString(kParmName);
    const auto behavior = static_cast<TimeCurveBehavior>(
        ValueUtilities::StringToEnum(record.GetAttributeAsString(valueAttribute), kBehaviorEnumeration));
    if (record.GetName() == kSetPreBehavior)
        SetPreBehavior(parmName, behavior);
    else if (record.GetName() == kSetPostBehavior)
        SetPostBehavior(parmName, behavior);
}

void Keyframer::Record(const ArchiveItem& record)
{
    GetGraphFactory()->GetTransactionManager()->RecordCustom(GetThisPtr(), record);
}

} // namespace IMGObjectsStandard
