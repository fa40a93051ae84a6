#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace IMGEngine {

enum ValueType : int32_t { vtUndefined, vtBool, vtLong, vtInt64, vtDouble, vtString, vtData };

/// The scene graph's variant, which converts between its kinds on demand.
///
/// The conversions are part of the stored formats, and two rules are unusual: a value that has a kind keeps it
/// when assigned to, and a comparison is made in the kind of the left operand. A class that holds a Value must
/// therefore not use the compiler's assignment operators.
class Value {
public:
    Value() = default;
    Value(bool flag)
        : _payload(flag)
    {
    }
    Value(int number)
        : _payload(int32_t{number})
    {
    }
    /// A vtLong, which has 32 bits. For 64, use FromInt64.
    Value(long number)
        : _payload(static_cast<int32_t>(number))
    {
    }
    Value(double number)
        : _payload(number)
    {
    }
    Value(const char* text);
    Value(std::string_view text);
    Value(std::string text);
    /// A byte block holding a copy of the data.
    Value(const void* data, long length);
    /// Keeps other pointers from passing as flags.
    Value(const void*) = delete;
    static Value FromInt64(int64_t number);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    /// Takes `other` converted to this value's kind, or as it is when this value is undefined.
    Value& operator=(Value other);
    /// Takes both the kind and the content of `other`.
    void Replace(Value other) noexcept;
    void Reset();
    /// Nothing converts to a byte block, so asking for one leaves the value undefined.
    bool ChangeValueType(ValueType type);

    ValueType GetValueType() const { return static_cast<ValueType>(_payload.index()); }

    /// Of all texts only "" and "0" are false.
    bool AsBool() const;
    /// Always within 32 bits. A double is rounded; a text gives its leading whole number.
    long AsLong() const;
    long AsID() const { return AsLong(); }
    /// Wider than AsLong only for a vtInt64.
    int64_t AsInt64() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    /// A double keeps six significant digits. A byte block reads as its length, as it does in every other view.
    std::string AsString() const;

    /// Only for a vtData.
    const unsigned char* AsData() const;
    long GetDataLength() const;

    /// Compares with `other` converted to this value's kind.
    bool operator==(const Value& other) const;
    /// False unless this is a text.
    bool Contains(std::string_view text) const;

private:
    using Bytes = std::vector<unsigned char>;
    /// In the order of ValueType. Texts and blocks lie apart, which keeps a value two words small.
    using Payload = std::variant<std::monostate, bool, int32_t, int64_t, double, std::unique_ptr<std::string>,
                                 std::unique_ptr<Bytes>>;

    Payload CopyPayload() const;
    const std::string& Text() const;
    const Bytes& Block() const;

    Payload _payload;
};

} // namespace IMGEngine
