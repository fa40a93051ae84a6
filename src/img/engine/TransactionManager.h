#pragma once

#include "img/engine/Forward.h"

#include <string>

namespace IMGEngine {

class Archive;
class Value;

/// Records the edits made to one scene graph between a begin and an end as an XML text, and replays such a text
/// backwards or forwards. It keeps no history: the caller stores the texts.
///
/// A transaction is either a log of single edits or, in state mode, a pair of snapshots of the whole scene.
class TransactionManager {
public:
    /// As the division of `RecordSetValue`: the parameter is the object's own, not an item's.
    static constexpr long kNoDivision = -1;

    TransactionManager();
    ~TransactionManager();

    void SetGraphFactory(const GraphFactoryPtr& factory) { _factory = factory; }
    GraphFactoryPtr GetGraphFactory() const { return _factory.lock(); }

    /// False when a transaction is already open; they do not nest.
    bool BeginTransaction(bool recordState);
    /// The empty text when no transaction is open.
    std::string EndTransaction();

    /// False when `xml` is not a document. A record that no longer fits the graph is skipped.
    bool UndoTransaction(const std::string& xml);
    bool RedoTransaction(const std::string& xml);

    bool IsTransactionActive() const { return _transaction != nullptr; }
    bool IsRecordState() const { return _recordState; }
    /// Whether the `Record` operations keep anything at present. They may be called regardless.
    bool IsRecordingEdits() const { return IsTransactionActive() && !IsRecordState(); }

    void RecordCreateObject(const ObjectPtr& object);
    void RecordDestroyObject(const ObjectPtr& object);
    void RecordCreateConnection(const ConnectionPtr& connection);
    void RecordDestroyConnection(const ConnectionPtr& connection);
    /// Call before setting the value: the old one is read from the parameter.
    void RecordSetValue(const ObjectPtr& object, long division, long itemIndex, const std::string& parmName,
                        const Value& newValue);
    /// For state outside the parameters. The replay hands `element` to the object's `UndoCustom` or `RedoCustom`.
    void RecordCustom(const ObjectPtr& object, const ArchiveItem& element);

private:
    void RecordState(const std::string& name);
    void Append(ArchiveItem record);

    bool _recordState = false;
    std::unique_ptr<Archive> _transaction;
    std::weak_ptr<GraphFactory> _factory;
};

} // namespace IMGEngine
