#pragma once

#include "app/attributes/AttributesController.h"

/// The panel of a song or sound: its volume and fades.
class AttributesAudioController : public AttributesController {
public:
    explicit AttributesAudioController(ClipHandle clip);

protected:
    void loadView() override;
};
