#include "nemo/core/Value.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace Nemo {
namespace {

template <class Number>
Number FromReal(double real)
{
    if constexpr (std::is_integral_v<Number>) {
        using Limits = std::numeric_limits<Number>;
        if (std::isnan(real))
            return 0;
        if (real <= double(Limits::min()))
            return Limits::min();
        if (real >= double(Limits::max()))
            return Limits::max();
    }
    return Number(real);
}

} // namespace

Value Value::FromData(std::span<const std::byte> bytes)
{
    Value value;
    value._payload.emplace<Data>(bytes.begin(), bytes.end());
    return value;
}

template <class Number>
Number Value::ConvertTo() const
{
    switch (GetType()) {
    case vtDouble:
        return FromReal<Number>(std::get<double>(_payload));
    case vtShort:
        return Number(std::get<int16_t>(_payload));
    case vtLong:
        return Number(std::get<int32_t>(_payload));
    case vtInt64:
        return Number(std::get<int64_t>(_payload));
    default:
        const auto floats = GetFloats();
        return floats.empty() ? Number(0) : FromReal<Number>(floats.front());
    }
}

Value::operator float() const
{
    return ConvertTo<float>();
}

Value::operator double() const
{
    return ConvertTo<double>();
}

Value::operator int16_t() const
{
    return int16_t(ConvertTo<int32_t>());
}

Value::operator int32_t() const
{
    return ConvertTo<int32_t>();
}

Value::operator int64_t() const
{
    return ConvertTo<int64_t>();
}

const std::string& Value::GetString() const
{
    static const std::string none;
    const auto* text = std::get_if<std::string>(&_payload);
    return text ? *text : none;
}

std::span<const std::byte> Value::GetData() const
{
    if (const auto* data = std::get_if<Data>(&_payload))
        return *data;
    return {};
}

const Matrix& Value::GetMatrix() const
{
    static constexpr Matrix identity;
    const auto* matrix = std::get_if<Matrix>(&_payload);
    return matrix ? *matrix : identity;
}

std::span<const float> Value::GetFloats() const
{
    switch (GetType()) {
    case vtFloat:
        return {&std::get<float>(_payload), 1};
    case vtFloat2:
        return std::get<Float2>(_payload);
    case vtFloat3:
        return std::get<Float3>(_payload);
    case vtFloat4:
        return std::get<Float4>(_payload);
    case vtMatrix:
        return std::get<Matrix>(_payload).m;
    default:
        return {};
    }
}

bool Value::operator==(const Value& other) const = default;

} // namespace Nemo
