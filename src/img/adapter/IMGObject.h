#pragma once

#include "img/adapter/IIMGObject.h"
#include "img/adapter/ObjectHandle.h"

namespace IMGAdapter {

/// The handle on an object from which its more specific handles are had.
class IMGObject final : public ObjectHandle<IIMGObject> {
public:
    using ObjectHandle::ObjectHandle;

    std::shared_ptr<IIMGKeyframer> GetKeyframer() override;
    std::shared_ptr<IIMGTextLayer> GetTextLayer() override;
    std::shared_ptr<IIMGParameter> GetParameter(const std::string& parmName) override;
    double GetObjectTimeStart() override;
    double GetObjectTimeEnd() override;

private:
    template <class Handle>
    std::shared_ptr<Handle> NewHandle(const auto&... arguments) const;
};

} // namespace IMGAdapter
