#include "img/engine/AffectedListBuilder.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/ResDebug.h"
#include "img/engine/SegmentObject.h"

#include <algorithm>

namespace IMGEngine {
namespace {

constexpr int32_t kRandomOrderSeed = 741;

/// Unlike in other lists, an empty piece counts here.
std::vector<std::string> Split(const std::string& list, const char* separators = ",;")
{
    std::vector<std::string> pieces;
    for (size_t start = 0; start <= list.size(); start += pieces.back().size() + 1)
        pieces.push_back(list.substr(start, list.find_first_of(separators, start) - start));
    return pieces;
}

/// With an asterisk, the texts on both sides of it may stand anywhere in the name, in any order.
bool Matches(const std::string& name, const std::string& pattern)
{
    const std::vector<std::string> parts = Split(pattern, "*");
    if (parts.size() == 1)
        return name == pattern;
    return name.find(parts[0]) != std::string::npos && name.find(parts[1]) != std::string::npos;
}

/// A piece of `selection` is one index, or "a:b" for every b-th item from a on. No selection means all items.
std::vector<long> ItemIndices(const std::string& selection, long count)
{
    std::vector<long> indices;
    for (const std::string& piece : Split(selection.empty() ? "0:1" : selection)) {
        const size_t colon = piece.find(':');
        const bool isSeries = colon != std::string::npos && colon > 0 && colon + 1 < piece.size();
        const long first = Value(piece).AsLong();
        if (!isSeries) {
            if (first >= 0 && first < count)
                indices.push_back(first);
        } else if (const long step = Value(piece.substr(colon + 1)).AsLong(); step >= 1) {
            for (long index = first >= 0 ? first : (first % step + step) % step; index < count; index += step)
                indices.push_back(index);
        }
    }
    return indices;
}

std::vector<size_t> RandomPermutation(size_t count, RandomGenerator& random)
{
    random.Seed(kRandomOrderSeed);
    std::vector<size_t> permutation;
    std::vector<bool> picked(count);
    while (permutation.size() < count) {
        const auto drawn = static_cast<size_t>(static_cast<double>(count) * random.NextFraction());
        if (drawn < count && !picked[drawn]) {
            picked[drawn] = true;
            permutation.push_back(drawn);
        }
    }
    return permutation;
}

/// For each position in time, the entry that takes it.
std::vector<size_t> Permutation(const std::string& order, size_t count, RandomGenerator& random)
{
    if (order == Behavior::ordRandom)
        return RandomPermutation(count, random);

    std::vector<size_t> permutation(count);
    const size_t last = count - 1;
    for (size_t i = 0; i < count; ++i) {
        const bool odd = i % 2 != 0;
        if (order == Behavior::ordLastToFirst)
            permutation[i] = last - i;
        else if (order == Behavior::ordCenterOut)
            permutation[i] = odd ? last / 2 + (i + 1) / 2 : last / 2 - i / 2;
        else if (order == Behavior::ordOuterIn)
            permutation[i] = odd ? last - i / 2 : i / 2;
        else
            permutation[i] = i;
    }
    return permutation;
}

} // namespace

std::vector<Behavior::AffectedData> AffectedListBuilder::Build()
{
    IMG_TRACE(moduleEngine, topicProcessing, " - Affects=%s AffectsDivision=%s\n", Text(Behavior::Affects).c_str(),
              Text(Behavior::AffectsDivision).c_str());
    AddObjects();
    for (Behavior::AffectedData& entry : _entries) {
        if (entry.isObject)
            entry.entryCount = _objectCount;
    }

    IMG_TRACE(moduleEngine, topicProcessing, " - Sorting affected items\n");
    std::vector<Behavior::AffectedData> ordered;
    RandomGenerator& random = _behavior.GetGraphFactory()->GetRandomGenerator();
    for (const size_t position : Permutation(Text(Behavior::Order), _entries.size(), random))
        ordered.push_back(std::move(_entries[position]));
    return ordered;
}

void AffectedListBuilder::AddObjects()
{
    const std::string mode = Text(Behavior::Affects);
    const std::vector<ObjectPtr> attached = _behavior.GetParentObjects(ctObjectToBehavior);

    IMG_TRACE(moduleEngine, topicProcessing, " - Adding Attached items\n");
    for (const ObjectPtr& object : attached) {
        if (mode == Behavior::affChildren || mode == Behavior::affDescendents)
            AddChildren(object, mode == Behavior::affDescendents);
        else
            AddObjectAndItems(object, true);
    }

    if (mode == Behavior::affSiblings) {
        IMG_TRACE(moduleEngine, topicProcessing, " - Adding Siblings\n");
        for (const ObjectPtr& object : attached)
            AddSiblings(object);
    } else if (mode == Behavior::affAll) {
        IMG_TRACE(moduleEngine, topicProcessing, " - Adding other objects\n");
        GraphFactory& factory = *_behavior.GetGraphFactory();
        for (long position = 0; position < factory.GetObjectCount(); ++position)
            AddObjectAndItems(factory.GetObject(position), false);
    }
}

void AffectedListBuilder::AddSiblings(const ObjectPtr& object)
{
    for (const ConnectionType type : kConnectionTypes) {
        if (const ObjectPtr parent = object->GetFirstParent(type)) {
            for (const ObjectPtr& sibling : parent->GetChildObjects(type))
                AddObjectAndItems(sibling, false);
            return;
        }
    }
}

void AffectedListBuilder::AddChildren(const ObjectPtr& object, bool recursive)
{
    for (const ObjectPtr& child : object->GetChildObjects(ctParentToChild)) {
        AddObjectAndItems(child, false);
        if (recursive)
            AddChildren(child, true);
    }
}

void AffectedListBuilder::AddObjectAndItems(const ObjectPtr& object, bool attached)
{
    if (!_seenObjects.insert(object.get()).second || !Accepts(object))
        return;
    Observe(*object);

    const std::vector<std::weak_ptr<ParameterList>> items = SelectItems(*object);
    IMG_TRACE(moduleEngine, topicDetail, "  - Adding Object %p-%s itemCount=%zu\n", static_cast<void*>(object.get()),
              object->GetObjectType()->GetSimpleName().c_str(), items.size());

    Behavior::AffectedData entry;
    entry.isAttached = attached;
    entry.affectedObject = object;

    if (items.empty() || !_behavior.Parms()[Behavior::NoObjectIfItems].GetCalcValue().AsBool()) {
        Behavior::AffectedData& whole = _entries.emplace_back(entry);
        whole.isObject = true;
        whole.isDivided = !items.empty();
        whole.entryIndex = _objectCount++;
        whole.itemParms = std::shared_ptr<ParameterList>(object, &object->Parms());
    }

    entry.entryCount = std::ssize(items);
    for (const std::weak_ptr<ParameterList>& item : items) {
        entry.itemParms = item;
        _entries.push_back(entry);
        ++entry.entryIndex;
    }
}

bool AffectedListBuilder::Accepts(const ObjectPtr& object) const
{
    if (!_behavior.CanConnectParent(object) || object->Parms()[Object::IgnoreBehaviors].GetCalcValue().AsBool())
        return false;

    const std::string patterns = Text(Behavior::AffectsNames);
    const std::string name = object->Parms()[Object::Name].GetCalcValue().AsString();
    return patterns.empty()
           || std::ranges::any_of(Split(patterns), [&](const std::string& pattern) { return Matches(name, pattern); });
}

void AffectedListBuilder::Observe(Object& object) const
{
    object.AddObserver(_behavior.GetThisPtr());
    if (!object.IsKindOf(SegmentObject::ClassName))
        return;

    Parameter& segmentsChanged = object.Parms()[SegmentObject::SegmentsChanged];
    if (!segmentsChanged.HasObserver(_behavior))
        segmentsChanged.AddObserver(_behavior.GetThisPtr());
}

std::vector<std::weak_ptr<ParameterList>> AffectedListBuilder::SelectItems(Object& object) const
{
    const std::string divisionName = Text(Behavior::AffectsDivision);
    auto* segmented = dynamic_cast<SegmentObject*>(&object);
    if (!segmented || divisionName == "None")
        return {};

    std::vector<std::weak_ptr<ParameterList>> items;
    const long division = segmented->FindDivision(divisionName);
    for (const long index : ItemIndices(Text(Behavior::AffectsItems), segmented->GetItemCount(division))) {
        const SegmentPtr segment = segmented->GetSegment(division, index);
        items.emplace_back(std::shared_ptr<ParameterList>(segment, &segment->Parms()));
    }
    return items;
}

std::string AffectedListBuilder::Text(long index) const
{
    return _behavior.Parms()[index].GetCalcValue().AsString();
}

} // namespace IMGEngine
