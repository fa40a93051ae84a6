#include "nemo/nodes/FreeParameters.h"

#include "base/Text.h"

using namespace Nemo;

namespace NemoNodesStandard {
namespace {

constexpr std::string_view kListOpening = "#{";

/// The floats of a list as data; empty for a text that is no list. What is no number counts as 0.
Value ParseList(std::string_view text)
{
    const size_t opening = text.find(kListOpening);
    if (opening == std::string_view::npos)
        return {};

    // The closing brace ends the last number by itself.
    std::vector<float> numbers;
    for (const std::string& piece : Base::Split(text.substr(opening + kListOpening.size()), ","))
        numbers.push_back(float(Base::LeadingDouble(piece)));
    return Value::FromData(std::as_bytes(std::span(numbers)));
}

} // namespace

const Value* FreeParameters::Find(std::string_view name) const
{
    const auto entry = _values.find(name);
    return entry == _values.end() ? nullptr : &entry->second;
}

void FreeParameters::Send(NemoRender::IResShaderGPU& shader) const
{
    for (const auto& [name, value] : _values) {
        const bool isText = value.GetType() == vtString;
        const Value uniform = isText ? ParseList(value.GetString()) : value;
        if (isText && uniform.IsEmpty())
            continue;
        shader.SetVertexParm(name, uniform);
        shader.SetPixelParm(name, uniform);
    }
}

} // namespace NemoNodesStandard
