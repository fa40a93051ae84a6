#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace IMGEngine {

/// Numbered slots for the objects or the connections of a graph.
/// Ids that were given back are used again, lowest first; those that a wanted id skipped over are not.
template <class Entry>
class SlotTable {
public:
    using EntryPtr = std::shared_ptr<Entry>;

    /// Null for an empty slot, and for an id that is no slot.
    EntryPtr Get(long id) const
    {
        const auto found = _entries.find(id);
        return found == _entries.end() ? nullptr : found->second;
    }

    long GetNextID() const { return _freeIDs.empty() ? _slotCount : *_freeIDs.begin(); }
    long GetSlotCount() const { return _slotCount; }
    const std::map<long, EntryPtr>& GetEntries() const { return _entries; }
    const std::set<long>& GetFreeIDs() const { return _freeIDs; }

    void Put(long id, EntryPtr entry)
    {
        _entries[id] = std::move(entry);
        _freeIDs.erase(id);
        _slotCount = std::max(_slotCount, id + 1);
    }

    void Free(long id)
    {
        _entries.erase(id);
        _freeIDs.insert(id);
    }

private:
    std::map<long, EntryPtr> _entries;
    std::set<long> _freeIDs;
    long _slotCount = 0;
};

} // namespace IMGEngine
