#pragma once

#include "render/TitleStage.h"

#include <QImage>

namespace Content {

/// Takes stills of scene documents with the engine that the editor uses. A failure throws.
class Camera {
public:
    /// Drop zones show `pictures` in their order, which start again when there are too few.
    Camera(QSize size, const std::vector<QImage>& pictures);

    /// A title is shown over its picture, as when it is laid over a clip.
    void Load(const std::string& document, double duration, size_t firstPicture = 0);
    /// Replaces the text of the loaded scene, if it has one.
    void SetText(const std::string& text);
    QImage Shoot(double seconds);

private:
    std::shared_ptr<RenderModel::TitleStage> _stage;
    std::vector<std::shared_ptr<Nemo::IBuffer>> _pictures;
    RenderModel::TitleStage::Inputs _inputs;
    int64_t _shotCount = 0;
};

} // namespace Content
