#include "img/engine/TransactionReplay.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/RenderEngine.h"
#include "img/engine/TransactionRecords.h"

#include <algorithm>

namespace IMGEngine {

using namespace TransactionRecords;

struct TransactionReplay::Kind {
    std::string_view name;
    Step undo;
    Step redo;
};

bool TransactionReplay::Undo(const std::string& xml)
{
    Archive transaction = NewDocument(adRead);
    if (!transaction.ReadArchiveFromString(xml))
        return false;

    std::vector<ArchiveItem>& records = transaction.GetRootItem().Children();
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        Replay(*record, &Kind::undo);
    return true;
}

bool TransactionReplay::Redo(const std::string& xml)
{
    Archive transaction = NewDocument(adRead);
    if (!transaction.ReadArchiveFromString(xml))
        return false;

    for (ArchiveItem& record : transaction.GetRootItem().Children())
        Replay(record, &Kind::redo);
    return true;
}

void TransactionReplay::Replay(ArchiveItem& record, Step Kind::*direction)
{
    using Self = TransactionReplay;
    static constexpr Kind kKinds[] = {
        {kCreateObject, &Self::UndoCreateObject, &Self::RedoCreateObject},
        {kDestroyObject, &Self::UndoDestroyObject, &Self::RedoDestroyObject},
        {kCreateConnection, &Self::UndoCreateConnection, &Self::RedoCreateConnection},
        {kDestroyConnection, &Self::UndoDestroyConnection, &Self::RedoDestroyConnection},
        {kSetValue, &Self::UndoSetValue, &Self::RedoSetValue},
        {kSetCalcValue, &Self::UndoSetCalcValue, &Self::RedoSetCalcValue},
        {kSetObjectTime, &Self::UndoSetObjectTime, &Self::RedoSetObjectTime},
        {kCustom, &Self::UndoCustom, &Self::RedoCustom},
        {kBeforeState, &Self::UndoRedoState, nullptr},
        {kAfterState, nullptr, &Self::UndoRedoState},
    };

    const Kind* kind = std::ranges::find(kKinds, record.GetName(), &Kind::name);
    if (const Step step = kind != std::end(kKinds) ? kind->*direction : nullptr)
        (this->*step)(record);
}

bool TransactionReplay::UndoCreateObject(ArchiveItem& record)
{
    const ObjectPtr object = FindObject(record, kObjectID);
    _factory.DestroyObject(object, false);
    return object != nullptr;
}

bool TransactionReplay::RedoCreateObject(ArchiveItem& record)
{
    const ObjectPtr object = CreateObject(record);
    if (object && record.HasAttributeValue(kRefID)) {
        object->Parms()[Object::SourceRefID].SetValue(record.GetAttributeValue(kRefID));
        _factory.UpdateNextRefID(record.GetAttributeAsLong(kRefID));
    }
    return object != nullptr;
}

bool TransactionReplay::UndoDestroyObject(ArchiveItem& record)
{
    const ObjectPtr object = CreateObject(record);
    if (!object)
        return false;
    object->SetNoSerialize(record.GetAttributeAsBool(kNoSerialize));
    if (record.GetChildCount() > 0)
        object->Serialize(record.Children().front(), adRead);
    return true;
}

bool TransactionReplay::UndoCreateConnection(ArchiveItem& record)
{
    const ConnectionPtr connection = FindConnection(record);
    if (connection)
        _factory.DestroyConnection(connection);
    return connection != nullptr;
}

bool TransactionReplay::RedoCreateConnection(ArchiveItem& record)
{
    return _factory.RestoreConnection(record.GetAttributeAsLong(kConnectionType), FindObject(record, kFromObjectID),
                                      FindObject(record, kToObjectID))
           != nullptr;
}

bool TransactionReplay::UndoSetValue(ArchiveItem& record)
{
    return SetParameter(record, &Parameter::SetValue, kOldValue);
}

bool TransactionReplay::RedoSetValue(ArchiveItem& record)
{
    return SetParameter(record, &Parameter::SetValue, kNewValue);
}

bool TransactionReplay::UndoSetCalcValue(ArchiveItem& record)
{
    return SetParameter(record, &Parameter::SetCalcValue, kOldValue);
}

bool TransactionReplay::RedoSetCalcValue(ArchiveItem& record)
{
    return SetParameter(record, &Parameter::SetCalcValue, kNewValue);
}

bool TransactionReplay::UndoCustom(ArchiveItem& record)
{
    const ObjectPtr object = FindObject(record, kObjectID);
    return object && record.GetChildCount() > 0 && object->UndoCustom(record.Children().front());
}

bool TransactionReplay::RedoCustom(ArchiveItem& record)
{
    const ObjectPtr object = FindObject(record, kObjectID);
    return object && record.GetChildCount() > 0 && object->RedoCustom(record.Children().front());
}

bool TransactionReplay::UndoRedoState(ArchiveItem& record)
{
    const std::string state = record.GetLiteralValue().AsString();
    if (state.empty())
        return false;

    _factory.DestroyObject(_factory.GetCurrentScene(), true);
    const ObjectPtr scene = _factory.ReadStateFromArchiveXMLString(state);
    if (record.GetAttributeAsBool(kIsRenderConnected))
        _factory.RestoreConnection(ctRenderToScene, _factory.GetObject(RenderEngine::ClassName, 0), scene);
    return scene != nullptr;
}

bool TransactionReplay::SetParameter(const ArchiveItem& record, Setter setter, const char* valueAttribute)
{
    const ObjectPtr object = FindObject(record, kObjectID);
    if (!object)
        return false;

    Parameter& parameter = FindParameter(*object, record.GetAttributeAsLong(kDivision),
                                         record.GetAttributeAsLong(kItemIndex), record.GetAttributeAsString(kParmName));
    (parameter.*setter)(record.GetAttributeValue(valueAttribute));
    return true;
}

bool TransactionReplay::SetObjectTime(const ArchiveItem& record, const char* startAttribute, const char* endAttribute)
{
    const ObjectPtr object = FindObject(record, kObjectID);
    if (object)
        object->SetObjectTime({record.GetAttributeAsDouble(startAttribute), record.GetAttributeAsDouble(endAttribute)});
    return object != nullptr;
}

ObjectPtr TransactionReplay::CreateObject(const ArchiveItem& record)
{
    // Dependents have records of their own.
    const long recordedID = record.GetAttributeAsLong(kObjectID);
    ObjectPtr object = _factory.RestoreObject(record.GetAttributeAsString(kSimpleClassName), recordedID);
    _createdIDs[recordedID] = object ? object->GetObjectID() : kNoID;
    return object;
}

ObjectPtr TransactionReplay::FindObject(const ArchiveItem& record, const char* idAttribute) const
{
    const long recordedID = record.GetAttributeAsLong(idAttribute);
    const auto created = _createdIDs.find(recordedID);
    return _factory.GetObjectByID(created != _createdIDs.end() ? created->second : recordedID);
}

ConnectionPtr TransactionReplay::FindConnection(const ArchiveItem& record) const
{
    const long type = record.GetAttributeAsLong(kConnectionType);
    const ObjectPtr parent = FindObject(record, kFromObjectID);
    const ObjectPtr child = FindObject(record, kToObjectID);
    if (type < 0 || type >= ctMAX || !parent || !child)
        return nullptr;

    // A connection that was made again has another id, so the recorded one only chooses among equals.
    ConnectionPtr found;
    for (const ConnectionPtr& connection : parent->Children().OfType(static_cast<ConnectionType>(type))) {
        if (connection->GetChildObject() != child)
            continue;
        found = connection;
        if (connection->GetConnectionID() == record.GetAttributeAsLong(kConnectionID))
            break;
    }
    return found;
}

} // namespace IMGEngine
