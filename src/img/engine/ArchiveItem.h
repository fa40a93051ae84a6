#pragma once

#include "img/engine/Value.h"

#include <map>

namespace IMGEngine {

/// One XML element with its whole subtree. What is missing reads as an undefined value or an empty element.
class ArchiveItem {
public:
    ArchiveItem();
    explicit ArchiveItem(std::string name);
    ArchiveItem(const ArchiveItem& other);
    ArchiveItem(ArchiveItem&& other) noexcept;
    ArchiveItem& operator=(ArchiveItem other) noexcept;
    ~ArchiveItem();

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Assigns as Value does: content that has a kind keeps it.
    void SetValue(const Value& value);
    /// A text of five or more pairs of hexadecimal digits was read as a byte block, the older way to store one.
    const Value& GetValue() const { return _value; }
    /// The content without that guess, for a reader that expects a text or a number.
    const Value& GetLiteralValue() const;
    double GetValueAsDouble() const { return GetLiteralValue().AsDouble(); }
    long GetValueAsLong() const { return GetLiteralValue().AsLong(); }

    void SetBinary(const unsigned char* data, unsigned long length);
    /// A reader of stored data asks this before it asks for the bytes.
    bool HasBinary() const { return _value.GetValueType() == vtData; }
    unsigned long GetBinarySize() const;
    void GetBinary(unsigned char* buffer, unsigned long length) const;

    /// An attribute that exists already keeps its kind.
    void AddAttribute(std::string_view name, const Value& value);
    bool HasAttributeValue(std::string_view name) const;
    const Value& GetAttributeValue(std::string_view name) const;
    bool GetAttributeAsBool(std::string_view name) const { return GetAttributeValue(name).AsBool(); }
    long GetAttributeAsLong(std::string_view name) const { return GetAttributeValue(name).AsLong(); }
    float GetAttributeAsFloat(std::string_view name) const { return GetAttributeValue(name).AsFloat(); }
    double GetAttributeAsDouble(std::string_view name) const { return GetAttributeValue(name).AsDouble(); }
    std::string GetAttributeAsString(std::string_view name) const { return GetAttributeValue(name).AsString(); }

    /// Attributes by position, in the byte order of their names.
    long GetAttributeCount() const { return std::ssize(_attributes); }
    const std::string& GetAttributeName(long index) const;
    const Value& GetAttributeValue(long index) const;

    /// Answers the stored child, which stays in place until the next one is added.
    ArchiveItem& AddChild(ArchiveItem child);
    long GetChildCount() const { return std::ssize(_children); }
    const ArchiveItem& GetChild(long index) const;
    /// The first child of that name.
    const ArchiveItem& GetChild(std::string_view name) const;
    std::vector<ArchiveItem>& Children() { return _children; }
    const std::vector<ArchiveItem>& Children() const { return _children; }

    /// For the XML reader: content that may be either `text` or the `block` that its digits spell.
    void SetAmbiguousValue(std::string text, Value block);

private:
    std::string _name;
    Value _value;
    Value _literalValue; ///< Undefined unless the content is ambiguous.
    std::map<std::string, Value, std::less<>> _attributes;
    std::vector<ArchiveItem> _children;
};

} // namespace IMGEngine
