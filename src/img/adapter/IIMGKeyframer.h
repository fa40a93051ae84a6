#pragma once

#include "img/adapter/CurveKey.h"

#include <string>

namespace IMGAdapter {

/// A handle on the curves of a "Keyframer" object, one for each parameter that it animates.
class IIMGKeyframer {
public:
    virtual ~IIMGKeyframer() = default;

    virtual CurveKey GetKey(const std::string& parmName, long index) = 0;
    /// Overwrites the key at `key.index`. With `resetControls` it gets level handles in place of its own.
    virtual void SetKey(const std::string& parmName, const CurveKey& key, bool resetControls) = 0;
};

} // namespace IMGAdapter
