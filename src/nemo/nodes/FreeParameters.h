#pragma once

#include "nemo/core/Value.h"
#include "nemo/device/IResource.h"

#include <map>

namespace NemoNodesStandard {

/// The parameters that a node's class does not know, kept for the uniforms of the same names.
/// The text "#{1,2,3}" stands for a list of floats; any other text is kept but not sent.
class FreeParameters {
public:
    void Set(std::string_view name, const Nemo::Value& value) { _values.insert_or_assign(std::string(name), value); }
    /// Null for a name that was never set.
    const Nemo::Value* Find(std::string_view name) const;
    /// To both stages.
    void Send(NemoRender::IResShaderGPU& shader) const;

private:
    std::map<std::string, Nemo::Value, std::less<>> _values;
};

} // namespace NemoNodesStandard
