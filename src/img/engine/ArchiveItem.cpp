#include "img/engine/ArchiveItem.h"

#include "base/Assert.h"

#include <algorithm>

namespace IMGEngine {
namespace {

const ArchiveItem& EmptyItem()
{
    static const ArchiveItem item;
    return item;
}

} // namespace

ArchiveItem::ArchiveItem() = default;
ArchiveItem::ArchiveItem(std::string name)
    : _name(std::move(name))
{
}
ArchiveItem::ArchiveItem(const ArchiveItem& other) = default;
ArchiveItem::ArchiveItem(ArchiveItem&& other) noexcept = default;
ArchiveItem::~ArchiveItem() = default;

ArchiveItem& ArchiveItem::operator=(ArchiveItem other) noexcept
{
    _name.swap(other._name);
    _value.Replace(std::move(other._value));
    _literalValue.Replace(std::move(other._literalValue));
    _attributes.swap(other._attributes);
    _children.swap(other._children);
    return *this;
}

void ArchiveItem::SetValue(const Value& value)
{
    _value = value;
    _literalValue.Reset();
}

void ArchiveItem::SetAmbiguousValue(std::string text, Value block)
{
    _value.Replace(std::move(block));
    _literalValue.Replace(std::move(text));
}

const Value& ArchiveItem::GetLiteralValue() const
{
    return _literalValue.GetValueType() == vtUndefined ? _value : _literalValue;
}

void ArchiveItem::SetBinary(const unsigned char* data, unsigned long length)
{
    SetValue(Value(data, static_cast<long>(length)));
}

unsigned long ArchiveItem::GetBinarySize() const
{
    return static_cast<unsigned long>(_value.GetDataLength());
}

void ArchiveItem::GetBinary(unsigned char* buffer, unsigned long length) const
{
    KIV_ASSERT(length <= GetBinarySize());
    std::copy_n(_value.AsData(), length, buffer);
}

void ArchiveItem::AddAttribute(std::string_view name, const Value& value)
{
    _attributes[std::string(name)] = value;
}

bool ArchiveItem::HasAttributeValue(std::string_view name) const
{
    return _attributes.contains(name);
}

const Value& ArchiveItem::GetAttributeValue(std::string_view name) const
{
    const auto found = _attributes.find(name);
    return found == _attributes.end() ? EmptyItem().GetValue() : found->second;
}

const std::string& ArchiveItem::GetAttributeName(long index) const
{
    KIV_ASSERT(index >= 0 && index < GetAttributeCount());
    return std::next(_attributes.begin(), index)->first;
}

const Value& ArchiveItem::GetAttributeValue(long index) const
{
    return GetAttributeValue(GetAttributeName(index));
}

ArchiveItem& ArchiveItem::AddChild(ArchiveItem child)
{
    return _children.emplace_back(std::move(child));
}

const ArchiveItem& ArchiveItem::GetChild(long index) const
{
    KIV_ASSERT(index >= 0);
    return index < GetChildCount() ? _children[static_cast<size_t>(index)] : EmptyItem();
}

const ArchiveItem& ArchiveItem::GetChild(std::string_view name) const
{
    const auto found = std::ranges::find(_children, name, &ArchiveItem::_name);
    return found == _children.end() ? EmptyItem() : *found;
}

} // namespace IMGEngine
