#pragma once

#include "app/preview/PlayerView.h"

class GLDrawable;

/// Shows the frames that the live title player presents on its layer.
class EAGLView : public PlayerView {
public:
    EAGLView(PlayerTouchDelegate* delegate, QSize pixelSize);
    ~EAGLView() override;

    const std::shared_ptr<GLDrawable>& layer() const { return _layer; }

private:
    const std::shared_ptr<GLDrawable> _layer;
};
