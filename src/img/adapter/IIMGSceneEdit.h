#pragma once

#include "img/adapter/IIMGObject.h"

#include <memory>
#include <string>

namespace IMGAdapter {

/// Loads and saves an instance's scene, and finds its objects.
class IIMGSceneEdit {
public:
    virtual ~IIMGSceneEdit() = default;

    /// Replaces the scene and answers the new one's id. Takes a path or a file URL; a file that cannot be read gives an
    /// empty scene.
    virtual long CreateSceneFromFile(const std::string& fileName) = 0;
    /// Likewise, but a text that is no scene answers -1.
    virtual long CreateSceneFromString(const std::string& xml) = 0;
    virtual std::string WriteSceneToString(const std::string& description) = 0;

    /// `kind` is a class name such as "TextLayer" and includes its subclasses; an empty one stands for all objects.
    /// Objects count in the order of their ids.
    virtual long GetObjectCount(const std::string& kind) = 0;
    virtual long GetObject(const std::string& kind, long index) = 0;
    /// Empty for an id that names nothing.
    virtual std::shared_ptr<IIMGObject> GetObjectByID(long objectID) = 0;
    /// The id of the image that gives the object its picture.
    virtual long GetImageProvider(long objectID) = 0;

    /// Seconds.
    virtual double GetDuration() = 0;
    virtual double GetCurrentTime() = 0;

    /// True from an edit that the render nodes cannot follow until the next `IIMGProcessing::ResourceBegin`.
    virtual bool HaveResourceValuesChanged() = 0;
};

} // namespace IMGAdapter
