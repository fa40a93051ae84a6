#pragma once

#include "nemo/core/AppData.h"
#include "nemo/core/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace Nemo {

enum NodeTypes : int32_t { ntInput, ntGenerator, ntFilter, ntMixup, ntGeometry, ntTarget, ntListEnd };

/// One step of a scene's node graph, as its builder sees it. The scene owns it; links between nodes are weak.
class INode : public AppData {
public:
    virtual ~INode() = default;

    virtual NodeTypes GetNodeType() const = 0;
    virtual const std::string& GetNodeClassName() const = 0;
    virtual const std::string& GetNodeName() const = 0;
    virtual void SetNodeName(const std::string& name) = 0;

    // A link gives null if it is empty, out of range, or its node is gone.
    virtual size_t GetInputCount() const = 0;
    virtual std::shared_ptr<INode> GetInput(size_t index) const = 0;
    virtual size_t GetOutputCount() const = 0;
    virtual std::shared_ptr<INode> GetOutput(size_t index) const = 0;

    // An unknown name gives vtEmpty, an empty value and false.
    virtual ValueType GetParameterType(std::string_view name) const = 0;
    virtual Value GetParameterValue(std::string_view name) const = 0;
    virtual bool SetParameterValue(std::string_view name, const Value& value) = 0;
};

} // namespace Nemo
