#pragma once

#include "nemo/core/AppData.h"
#include "nemo/core/ImageSettings.h"
#include "nemo/core/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Nemo {

class IBuffer;
class IInstance;
class ISample;
class IScene;

enum CallbackType : int32_t {};
using SampleCallback =
    std::function<bool(CallbackType, std::shared_ptr<IInstance>, std::shared_ptr<ISample>, std::shared_ptr<IBuffer>)>;

/// The request for one frame: its pictures, its output buffer and the parameters to set before it is rendered.
class ISample : public AppData {
public:
    virtual ~ISample() = default;

    virtual void SetSceneForValidation(std::shared_ptr<IScene> scene) = 0;
    /// Kept for the caller; the engine never calls it.
    virtual void SetCallback(SampleCallback callback) = 0;
    virtual const SampleCallback& GetCallback() const = 0;

    virtual void SetSampleNumber(uint32_t number) = 0;
    virtual void SetField(FieldMode field) = 0;
    virtual uint32_t GetSampleNumber() const = 0;
    virtual FieldMode GetField() const = 0;

    /// False if the validation scene has no node of that name.
    virtual bool SetBufferInput(const std::string& nodeName, std::shared_ptr<IBuffer> buffer) = 0;
    virtual std::shared_ptr<IBuffer> GetBufferInput(std::string_view nodeName) const = 0;
    /// Whether a rendering of the sample has drawn the picture of that input node.
    virtual bool IsBufferInputDrawn(std::string_view nodeName) const = 0;
    virtual void SetBufferInputDrawn(std::string_view nodeName) = 0;
    virtual void SetBufferOutput(std::shared_ptr<IBuffer> buffer) = 0;
    virtual std::shared_ptr<IBuffer> GetBufferOutput() const = 0;

    /// Appends an entry; an empty node name means the scene. Entries pile up and the last one wins in the render,
    /// so make a new sample for each frame.
    virtual void SetParameterValue(std::string_view nodeName, std::string_view parameterName, const Value& value) = 0;
    /// The value of the first such entry, or an empty one.
    virtual Value GetParameterValue(std::string_view nodeName, std::string_view parameterName) const = 0;
    virtual size_t GetParameterCount() const = 0;
    virtual const std::string& GetParameterNodeName(size_t index) const = 0;
    virtual const std::string& GetParameterName(size_t index) const = 0;
};

} // namespace Nemo
