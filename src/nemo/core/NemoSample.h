#pragma once

#include "nemo/core/ISample.h"

#include <map>
#include <set>
#include <vector>

namespace Nemo {

/// One parameter to set before a frame is rendered.
struct ParameterMap {
    std::string nodeName; ///< Empty for a parameter of the scene.
    std::string parameterName;
    Value value;
};

/// A plain container for the request of one frame.
class NemoSample final : public ISample {
public:
    explicit NemoSample(std::shared_ptr<IScene> validationScene);
    ~NemoSample() override;

    void SetSceneForValidation(std::shared_ptr<IScene> scene) override { _validationScene = std::move(scene); }
    void SetCallback(SampleCallback callback) override { _callback = std::move(callback); }
    const SampleCallback& GetCallback() const override { return _callback; }

    void SetSampleNumber(uint32_t number) override { _sampleNumber = number; }
    void SetField(FieldMode field) override { _field = field; }
    uint32_t GetSampleNumber() const override { return _sampleNumber; }
    FieldMode GetField() const override { return _field; }

    bool SetBufferInput(const std::string& nodeName, std::shared_ptr<IBuffer> buffer) override;
    std::shared_ptr<IBuffer> GetBufferInput(std::string_view nodeName) const override;
    bool IsBufferInputDrawn(std::string_view nodeName) const override { return _drawnInputs.contains(nodeName); }
    void SetBufferInputDrawn(std::string_view nodeName) override { _drawnInputs.emplace(nodeName); }
    void SetBufferOutput(std::shared_ptr<IBuffer> buffer) override { _output = std::move(buffer); }
    std::shared_ptr<IBuffer> GetBufferOutput() const override { return _output; }

    void SetParameterValue(std::string_view nodeName, std::string_view parameterName, const Value& value) override;
    Value GetParameterValue(std::string_view nodeName, std::string_view parameterName) const override;
    size_t GetParameterCount() const override { return _parameters.size(); }
    const std::string& GetParameterNodeName(size_t index) const override { return _parameters[index].nodeName; }
    const std::string& GetParameterName(size_t index) const override { return _parameters[index].parameterName; }
    const ParameterMap& GetParameterMap(size_t index) const { return _parameters[index]; }

private:
    std::shared_ptr<IScene> _validationScene;
    SampleCallback _callback;
    uint32_t _sampleNumber = 0;
    FieldMode _field = fmProgressive;
    std::map<std::string, std::shared_ptr<IBuffer>, std::less<>> _inputs;
    std::set<std::string, std::less<>> _drawnInputs;
    std::shared_ptr<IBuffer> _output;
    std::vector<ParameterMap> _parameters;
};

} // namespace Nemo
