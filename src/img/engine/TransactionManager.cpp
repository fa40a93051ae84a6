#include "img/engine/TransactionManager.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/ResDebug.h"
#include "img/engine/TransactionRecords.h"
#include "img/engine/TransactionReplay.h"

namespace IMGEngine {
namespace {

using namespace TransactionRecords;

ArchiveItem ObjectRecord(const char* kind, const Object& object)
{
    ArchiveItem record(kind);
    record.AddAttribute(kObjectID, object.GetObjectID());
    return record;
}

ArchiveItem LifeRecord(const char* kind, const Object& object)
{
    ArchiveItem record = ObjectRecord(kind, object);
    record.AddAttribute(kSimpleClassName, object.GetObjectType()->GetSimpleName());
    return record;
}

ArchiveItem ConnectionRecord(const char* kind, const Connection& connection)
{
    ArchiveItem record(kind);
    record.AddAttribute(kConnectionID, connection.GetConnectionID());
    record.AddAttribute(kConnectionType, static_cast<int>(connection.GetType()));
    record.AddAttribute(kFromObjectID, connection.GetParentObject()->GetObjectID());
    record.AddAttribute(kToObjectID, connection.GetChildObject()->GetObjectID());
    return record;
}

} // namespace

TransactionManager::TransactionManager() = default;
TransactionManager::~TransactionManager() = default;

bool TransactionManager::BeginTransaction(bool recordState)
{
    if (IsTransactionActive()) {
        IMG_TRACE(moduleEngine, topicTransactions, " *** Transaction already active\n");
        return false;
    }

    IMG_TRACE(moduleEngine, topicTransactions, "BeginTransaction - start\n");
    _transaction = std::make_unique<Archive>(NewDocument(adWrite));
    _recordState = recordState;
    RecordState(kBeforeState);
    IMG_TRACE(moduleEngine, topicTransactions, "BeginTransaction - end\n");
    return true;
}

std::string TransactionManager::EndTransaction()
{
    if (!IsTransactionActive())
        return {};

    IMG_TRACE(moduleEngine, topicTransactions, "EndTransaction\n");
    RecordState(kAfterState);
    _recordState = false;
    const std::unique_ptr<Archive> transaction = std::move(_transaction);
    return transaction->WriteArchiveToString();
}

bool TransactionManager::UndoTransaction(const std::string& xml)
{
    return TransactionReplay(*GetGraphFactory()).Undo(xml);
}

bool TransactionManager::RedoTransaction(const std::string& xml)
{
    return TransactionReplay(*GetGraphFactory()).Redo(xml);
}

void TransactionManager::RecordCreateObject(const ObjectPtr& object)
{
    if (!IsRecordingEdits())
        return;

    ArchiveItem record = LifeRecord(kCreateObject, *object);
    record.AddAttribute(kRefID, object->Parms()[Object::SourceRefID].GetValue());
    Append(std::move(record));
}

void TransactionManager::RecordDestroyObject(const ObjectPtr& object)
{
    if (!IsRecordingEdits())
        return;

    ArchiveItem record = LifeRecord(kDestroyObject, *object);
    if (object->GetNoSerialize())
        record.AddAttribute(kNoSerialize, true);
    object->Serialize(record.AddChild({}), adWrite);
    Append(std::move(record));
}

void TransactionManager::RecordCreateConnection(const ConnectionPtr& connection)
{
    if (IsRecordingEdits())
        Append(ConnectionRecord(kCreateConnection, *connection));
}

void TransactionManager::RecordDestroyConnection(const ConnectionPtr& connection)
{
    if (IsRecordingEdits())
        Append(ConnectionRecord(kDestroyConnection, *connection));
}

void TransactionManager::RecordSetValue(const ObjectPtr& object, long division, long itemIndex,
                                        const std::string& parmName, const Value& newValue)
{
    if (!IsRecordingEdits())
        return;

    const Value& oldValue = FindParameter(*object, division, itemIndex, parmName).GetValue();
    // The record holds text, which converts differently: a whole number takes 2.6 as 3, but "2.6" as 2.
    Value converted = newValue;
    converted.ChangeValueType(oldValue.GetValueType());

    ArchiveItem record = ObjectRecord(kSetValue, *object);
    record.AddAttribute(kDivision, division);
    record.AddAttribute(kItemIndex, itemIndex);
    record.AddAttribute(kParmName, parmName);
    record.AddAttribute(kOldValue, oldValue);
    record.AddAttribute(kNewValue, converted);
    Append(std::move(record));
}

void TransactionManager::RecordCustom(const ObjectPtr& object, const ArchiveItem& element)
{
    if (!IsRecordingEdits())
        return;

    ArchiveItem record = ObjectRecord(kCustom, *object);
    record.AddChild(element);
    Append(std::move(record));
}

void TransactionManager::RecordState(const std::string& name)
{
    if (!IsRecordState())
        return;

    const GraphFactoryPtr factory = GetGraphFactory();
    const ObjectPtr scene = factory->GetCurrentScene();
    if (!scene)
        return;

    ArchiveItem record(name);
    record.AddAttribute(kIsRenderConnected, scene->Parents().GetCount(ctRenderToScene) > 0);
    record.SetValue(factory->WriteStateToArchiveXMLString(scene, "").AsString());
    Append(std::move(record));
}

void TransactionManager::Append(ArchiveItem record)
{
    _transaction->GetRootItem().AddChild(std::move(record));
}

} // namespace IMGEngine
