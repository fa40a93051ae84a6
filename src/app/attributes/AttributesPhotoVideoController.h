#pragma once

#include "app/attributes/AttributesController.h"

/// The panel of a video, a photo, a preset or a montage without text: its fit and, if it has sound, volume and fades.
class AttributesPhotoVideoController : public AttributesController {
public:
    explicit AttributesPhotoVideoController(ClipHandle clip);

protected:
    void loadView() override;
};
