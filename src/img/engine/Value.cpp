#include "img/engine/Value.h"

#include "base/Assert.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace IMGEngine {
namespace {

int32_t ClampToLong(double number)
{
    using Limits = std::numeric_limits<int32_t>;
    return static_cast<int32_t>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

int32_t RoundToLong(double number)
{
    return std::isnan(number) ? 0 : ClampToLong(number >= 0 ? number + 0.5 : number - 0.5);
}

} // namespace

Value::Value(const char* text)
{
    KIV_ASSERT(text);
    _payload = std::make_unique<std::string>(text);
}

Value::Value(std::string_view text)
    : _payload(std::make_unique<std::string>(text))
{
}

Value::Value(std::string text)
    : _payload(std::make_unique<std::string>(std::move(text)))
{
}

Value::Value(const void* data, long length)
{
    KIV_ASSERT(length >= 0);
    const auto* bytes = static_cast<const unsigned char*>(data);
    _payload = std::make_unique<Bytes>(bytes, bytes + length);
}

Value Value::FromInt64(int64_t number)
{
    Value value;
    value._payload = number;
    return value;
}

Value::Value(const Value& other)
    : _payload(other.CopyPayload())
{
}

Value::Value(Value&& other) noexcept
    : _payload(std::exchange(other._payload, {}))
{
}

Value::~Value() = default;

Value::Payload Value::CopyPayload() const
{
    return std::visit(
        []<class Held>(const Held& held) -> Payload {
            if constexpr (std::is_copy_constructible_v<Held>)
                return held;
            else
                return std::make_unique<typename Held::element_type>(*held);
        },
        _payload);
}

const std::string& Value::Text() const
{
    return *std::get<vtString>(_payload);
}

const Value::Bytes& Value::Block() const
{
    KIV_ASSERT(GetValueType() == vtData);
    return *std::get<vtData>(_payload);
}

Value& Value::operator=(Value other)
{
    if (GetValueType() != vtUndefined)
        other.ChangeValueType(GetValueType());
    Replace(std::move(other));
    return *this;
}

void Value::Replace(Value other) noexcept
{
    _payload = std::move(other._payload);
}

void Value::Reset()
{
    _payload = {};
}

bool Value::ChangeValueType(ValueType type)
{
    if (type == GetValueType())
        return true;

    switch (type) {
    case vtBool:
        Replace(AsBool());
        break;
    case vtLong:
        Replace(AsLong());
        break;
    case vtInt64:
        Replace(FromInt64(AsInt64()));
        break;
    case vtDouble:
        Replace(AsDouble());
        break;
    case vtString:
        Replace(AsString());
        break;
    case vtUndefined:
    case vtData:
        Reset();
        break;
    }
    return true;
}

bool Value::AsBool() const
{
    if (GetValueType() == vtString)
        return !Text().empty() && Text() != "0";
    return AsDouble() != 0;
}

long Value::AsLong() const
{
    return static_cast<int32_t>(AsInt64());
}

int64_t Value::AsInt64() const
{
    switch (GetValueType()) {
    case vtUndefined:
        break;
    case vtBool:
        return std::get<vtBool>(_payload);
    case vtLong:
        return std::get<vtLong>(_payload);
    case vtInt64:
        return std::get<vtInt64>(_payload);
    case vtDouble:
        return RoundToLong(std::get<vtDouble>(_payload));
    case vtString:
        return ClampToLong(static_cast<double>(Base::LeadingInteger(Text())));
    case vtData:
        return GetDataLength();
    }
    return 0;
}

double Value::AsDouble() const
{
    if (GetValueType() == vtDouble)
        return std::get<vtDouble>(_payload);
    if (GetValueType() == vtString)
        return Base::LeadingDouble(Text());
    return static_cast<double>(AsInt64());
}

std::string Value::AsString() const
{
    switch (GetValueType()) {
    case vtUndefined:
        return {};
    case vtDouble:
        return Base::Format("%0.6g", AsDouble());
    case vtString:
        return Text();
    default:
        return std::to_string(AsInt64());
    }
}

const unsigned char* Value::AsData() const
{
    return Block().data();
}

long Value::GetDataLength() const
{
    return std::ssize(Block());
}

bool Value::operator==(const Value& other) const
{
    switch (GetValueType()) {
    case vtUndefined:
        break;
    case vtBool:
        return AsBool() == other.AsBool();
    case vtLong:
        return AsLong() == other.AsLong();
    case vtInt64:
        return AsInt64() == other.AsInt64();
    case vtDouble:
        return AsDouble() == other.AsDouble();
    case vtString:
        return other.GetValueType() == vtString ? Text() == other.Text() : Text() == other.AsString();
    case vtData:
        return other.GetValueType() == vtData && Block() == other.Block();
    }
    return other.GetValueType() == vtUndefined;
}

bool Value::Contains(std::string_view text) const
{
    return GetValueType() == vtString && Text().find(text) != std::string::npos;
}

} // namespace IMGEngine
