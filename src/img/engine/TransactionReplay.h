#pragma once

#include "img/engine/Forward.h"

#include <map>
#include <string>

namespace IMGEngine {

class Parameter;
class Value;

/// One run through the records of a transaction text. The text is not trusted: a record that names nothing in the
/// graph, or that would damage it, is skipped.
class TransactionReplay {
public:
    explicit TransactionReplay(GraphFactory& factory)
        : _factory(factory)
    {
    }

    /// False when `xml` is not a document.
    bool Undo(const std::string& xml);
    bool Redo(const std::string& xml);

private:
    /// Answers whether the record found what it acts on.
    using Step = bool (TransactionReplay::*)(ArchiveItem& record);
    struct Kind;

    void Replay(ArchiveItem& record, Step Kind::*direction);

    bool UndoCreateObject(ArchiveItem& record);
    bool RedoCreateObject(ArchiveItem& record);
    bool UndoDestroyObject(ArchiveItem& record);
    bool RedoDestroyObject(ArchiveItem& record) { return UndoCreateObject(record); }
    bool UndoCreateConnection(ArchiveItem& record);
    bool RedoCreateConnection(ArchiveItem& record);
    bool UndoDestroyConnection(ArchiveItem& record) { return RedoCreateConnection(record); }
    bool RedoDestroyConnection(ArchiveItem& record) { return UndoCreateConnection(record); }
    bool UndoSetValue(ArchiveItem& record);
    bool RedoSetValue(ArchiveItem& record);
    bool UndoSetCalcValue(ArchiveItem& record);
    bool RedoSetCalcValue(ArchiveItem& record);
    bool UndoSetObjectTime(ArchiveItem& record) { return SetObjectTime(record, "oldStart", "oldEnd"); }
    bool RedoSetObjectTime(ArchiveItem& record) { return SetObjectTime(record, "newStart", "newEnd"); }
    bool UndoCustom(ArchiveItem& record);
    bool RedoCustom(ArchiveItem& record);
    bool UndoRedoState(ArchiveItem& record);

    using Setter = void (Parameter::*)(const Value&);
    bool SetParameter(const ArchiveItem& record, Setter setter, const char* valueAttribute);
    bool SetObjectTime(const ArchiveItem& record, const char* startAttribute, const char* endAttribute);
    ObjectPtr CreateObject(const ArchiveItem& record);
    ObjectPtr FindObject(const ArchiveItem& record, const char* idAttribute) const;
    ConnectionPtr FindConnection(const ArchiveItem& record) const;

    GraphFactory& _factory;
    /// The ids of the objects that this run created, by their recorded ids, which were not always to be had.
    std::map<long, long> _createdIDs;
};

} // namespace IMGEngine
