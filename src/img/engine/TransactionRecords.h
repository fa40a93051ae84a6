#pragma once

#include "img/engine/Archive.h"
#include "img/engine/Object.h"
#include "img/engine/TransactionManager.h"

/// The vocabulary of a transaction document, shared by its recording and its replay.
namespace IMGEngine::TransactionRecords {

// Elements, one for each kind of record.
inline constexpr char kCreateObject[] = "CreateObject";
inline constexpr char kDestroyObject[] = "DestroyObject";
inline constexpr char kCreateConnection[] = "CreateConnection";
inline constexpr char kDestroyConnection[] = "DestroyConnection";
inline constexpr char kSetValue[] = "SetValue";
inline constexpr char kSetCalcValue[] = "SetCalcValue";
inline constexpr char kSetObjectTime[] = "SetObjectTime";
inline constexpr char kCustom[] = "Custom";
inline constexpr char kBeforeState[] = "BeforeState";
inline constexpr char kAfterState[] = "AfterState";

// Attributes.
inline constexpr char kSimpleClassName[] = "simpleClassName";
inline constexpr char kObjectID[] = "objectID";
inline constexpr char kRefID[] = "refID";
/// On a destroyed object that the program made for itself and that documents leave out.
inline constexpr char kNoSerialize[] = "noSerialize";
inline constexpr char kConnectionID[] = "connectionID";
inline constexpr char kConnectionType[] = "connectionType";
inline constexpr char kFromObjectID[] = "fromObjectID";
inline constexpr char kToObjectID[] = "toObjectID";
inline constexpr char kDivision[] = "division";
inline constexpr char kItemIndex[] = "itemIndex";
inline constexpr char kParmName[] = "parmName";
inline constexpr char kOldValue[] = "oldValue";
inline constexpr char kNewValue[] = "newValue";
inline constexpr char kIsRenderConnected[] = "IsRenderConnected";

inline Archive NewDocument(ArchiveDirection direction)
{
    return {"", "imgTransaction", "1.0", direction};
}

/// The parameter that a record names: the placeholder when the object has no such item or parameter.
inline Parameter& FindParameter(Object& object, long division, long itemIndex, std::string_view name)
{
    if (division == TransactionManager::kNoDivision)
        return object.Parms()[name];
    if (itemIndex < 0 || itemIndex >= object.GetItemCount(division))
        return Parameter::Placeholder();
    return object.GetItem(division, itemIndex)[name];
}

} // namespace IMGEngine::TransactionRecords
