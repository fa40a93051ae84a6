#pragma once

#include "img/adapter/IIMGKeyframer.h"
#include "img/adapter/IIMGParameter.h"
#include "img/adapter/IIMGTextLayer.h"

#include <memory>
#include <string>

namespace IMGAdapter {

/// A handle on one object of a scene. It does not keep the object alive, and expires when another scene is loaded.
class IIMGObject {
public:
    virtual ~IIMGObject() = default;

    /// Empty when the handle has expired. For an object of another kind, their operations answer neutral values.
    virtual std::shared_ptr<IIMGKeyframer> GetKeyframer() = 0;
    virtual std::shared_ptr<IIMGTextLayer> GetTextLayer() = 0;
    virtual std::shared_ptr<IIMGParameter> GetParameter(const std::string& parmName) = 0;

    /// Seconds of the scene.
    virtual double GetObjectTimeStart() = 0;
    virtual double GetObjectTimeEnd() = 0;
};

} // namespace IMGAdapter
