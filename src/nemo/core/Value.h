#pragma once

#include "nemo/core/Matrix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Nemo {

enum ValueType : uint32_t {
    vtFloat,
    vtFloat2,
    vtFloat3,
    vtFloat4,
    vtMatrix,
    vtDouble,
    vtShort,
    vtLong, ///< 32 bits
    vtInt64,
    vtData,
    vtString,
    vtEmpty,
};

using Float2 = std::array<float, 2>;
using Float3 = std::array<float, 3>;
using Float4 = std::array<float, 4>;

/// The typed value in which every parameter and shader uniform travels.
/// It takes the kind of whatever is assigned, and values of different kinds are never equal.
class Value {
public:
    Value() = default;
    Value(float number)
        : _payload(number)
    {
    }
    Value(const Float2& vector)
        : _payload(vector)
    {
    }
    Value(const Float3& vector)
        : _payload(vector)
    {
    }
    Value(const Float4& vector)
        : _payload(vector)
    {
    }
    Value(const Matrix& matrix)
        : _payload(matrix)
    {
    }
    Value(double number)
        : _payload(number)
    {
    }
    Value(int16_t number)
        : _payload(number)
    {
    }
    Value(int32_t number)
        : _payload(number)
    {
    }
    Value(int64_t number)
        : _payload(number)
    {
    }
    Value(const char* text)
        : _payload(std::string(text))
    {
    }
    Value(std::string text)
        : _payload(std::move(text))
    {
    }

    /// A data value that owns a copy of `bytes`.
    static Value FromData(std::span<const std::byte> bytes = {});

    ValueType GetType() const { return ValueType(_payload.index()); }
    bool IsEmpty() const { return GetType() == vtEmpty; }

    // Vectors and matrices convert through their first float; data, text and the empty value give 0.
    // Reals are truncated and saturate; integers that do not fit keep their low bits.
    explicit operator float() const;
    explicit operator double() const;
    explicit operator int16_t() const;
    explicit operator int32_t() const;
    explicit operator int64_t() const;

    /// Empty for any kind but string.
    const std::string& GetString() const;
    /// Empty for any kind but data.
    std::span<const std::byte> GetData() const;
    /// The identity for any kind but matrix.
    const Matrix& GetMatrix() const;
    /// The floats of a float, vector or matrix; empty for the other kinds.
    std::span<const float> GetFloats() const;

    bool operator==(const Value& other) const;

private:
    using Data = std::vector<std::byte>;

    template <class Number>
    Number ConvertTo() const;

    /// The alternatives stand in the order of ValueType.
    std::variant<float, Float2, Float3, Float4, Matrix, double, int16_t, int32_t, int64_t, Data, std::string,
                 std::monostate>
        _payload = std::monostate();
};

} // namespace Nemo
