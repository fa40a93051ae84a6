#include "nemo/core/NemoSample.h"

#include "nemo/core/IScene.h"
#include "nemo/core/NemoLog.h"

namespace Nemo {
namespace {

std::atomic<int> g_liveSampleCount = 0;

} // namespace

NemoSample::NemoSample(std::shared_ptr<IScene> validationScene)
    : _validationScene(std::move(validationScene))
{
    const int count = ++g_liveSampleCount;
    NEMO_LOG(ltSamples, "NemoSample(%p)::NemoSample(), count=%d\n", this, count);
}

NemoSample::~NemoSample()
{
    const int count = --g_liveSampleCount;
    NEMO_LOG(ltSamples, "NemoSample(%p)::~NemoSample(), count=%d\n", this, count);
}

bool NemoSample::SetBufferInput(const std::string& nodeName, std::shared_ptr<IBuffer> buffer)
{
    if (_validationScene && !_validationScene->GetNode(nodeName))
        return false;
    _inputs.insert_or_assign(nodeName, std::move(buffer));
    return true;
}

std::shared_ptr<IBuffer> NemoSample::GetBufferInput(std::string_view nodeName) const
{
    const auto entry = _inputs.find(nodeName);
    return entry == _inputs.end() ? nullptr : entry->second;
}

void NemoSample::SetParameterValue(std::string_view nodeName, std::string_view parameterName, const Value& value)
{
    _parameters.push_back({std::string(nodeName), std::string(parameterName), value});
}

Value NemoSample::GetParameterValue(std::string_view nodeName, std::string_view parameterName) const
{
    for (const ParameterMap& entry : _parameters) {
        if (entry.nodeName == nodeName && entry.parameterName == parameterName)
            return entry.value;
    }
    return {};
}

} // namespace Nemo
