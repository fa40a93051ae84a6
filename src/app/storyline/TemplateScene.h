#pragma once

#include "app/globals/Handles.h"

#include <optional>

namespace IMGAdapter {
class IIMGInstance;
class IIMGTextLayer;
} // namespace IMGAdapter

/// A template clip's scene, loaded into the shared title engine. That holds one scene: the next one replaces this.
class TemplateScene {
public:
    explicit TemplateScene(ClipHandle clip);

    /// Of the first text layer, if there is one.
    std::optional<std::string> text() const;
    /// False when there is none.
    bool setText(const std::string& text);

    /// The first plane is where a title shows the user's picture.
    bool showsPicture() const;
    void showPicture();

    /// Writes the scene into the clip, which then needs rendering again.
    void store();

private:
    long firstObject(const char* kind) const;
    std::shared_ptr<IMGAdapter::IIMGTextLayer> textLayer() const;

    const ClipHandle _clip;
    const std::shared_ptr<IMGAdapter::IIMGInstance> _engine;
    bool _isLoaded = false;
};
