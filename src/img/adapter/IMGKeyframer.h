#pragma once

#include "img/adapter/IIMGKeyframer.h"
#include "img/adapter/ObjectHandle.h"

namespace IMGAdapter {

/// Copies keys out of and into an object's time curves.
class IMGKeyframer final : public ObjectHandle<IIMGKeyframer> {
public:
    using ObjectHandle::ObjectHandle;

    CurveKey GetKey(const std::string& parmName, long index) override;
    void SetKey(const std::string& parmName, const CurveKey& key, bool resetControls) override;
};

} // namespace IMGAdapter
