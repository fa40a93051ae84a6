#pragma once

#include "img/adapter/IIMGGeometry.h"
#include "img/adapter/IIMGMouseFeedback.h"
#include "img/adapter/IIMGProcessing.h"
#include "img/adapter/IIMGSceneEdit.h"
#include "img/adapter/IIMGTitlerFunctions.h"
#include "img/engine/Enums.h"

#include <memory>
#include <string>

namespace IMGAdapter {

enum InstanceType {
    instanceInternal, ///< The instance makes a scene graph of its own.
};

/// One title engine with one scene. The interfaces that it hands out are views of that same scene.
///
/// Any thread may call any operation of the adapter: each takes `IMGLock` and lets no exception out. What cannot be
/// answered is neutral (an empty handle or text, -1 for an id, else 0), also after `Shutdown`. Texts are UTF-8.
class IIMGInstance {
public:
    virtual ~IIMGInstance() = default;

    /// No type of instance reads `context`.
    virtual bool Initialize(InstanceType type, void* context) = 0;
    /// Destroys the scene and its render nodes. Dropping the instance does the same.
    virtual void Shutdown() = 0;
    virtual void SetIMGMode(IMGEngine::IMGModes mode) = 0;

    /// Empty while the instance is not initialised.
    virtual std::shared_ptr<IIMGSceneEdit> GetSceneEdit() = 0;
    virtual std::shared_ptr<IIMGProcessing> GetProcessing() = 0;
    virtual std::shared_ptr<IIMGTitlerFunctions> GetTitlerFunctions() = 0;
    virtual std::shared_ptr<IIMGGeometry> GetGeometry() = 0;
    virtual std::shared_ptr<IIMGMouseFeedback> GetMouseFeedback() = 0;

    /// Stored values; `IIMGParameter` has the animated ones.
    virtual std::string GetParmString(long objectID, const std::string& parmName) = 0;
    virtual double GetParmDouble(long objectID, const std::string& parmName) = 0;
    virtual bool GetParmBool(long objectID, const std::string& parmName) = 0;
    /// Whether `flag` is one of the names in a text such as "fOne|fTwo".
    virtual bool IsParmBitValueSet(long objectID, const std::string& parmName, const std::string& flag) = 0;

    virtual void SetParmString(long objectID, const std::string& parmName, const std::string& value) = 0;
    virtual void SetParmDouble(long objectID, const std::string& parmName, double value) = 0;
    virtual void SetParmBool(long objectID, const std::string& parmName, bool value) = 0;

    virtual void SetNeedCalculateBounds() = 0;
};

std::shared_ptr<IIMGInstance> CreateIMGInstance();

} // namespace IMGAdapter
