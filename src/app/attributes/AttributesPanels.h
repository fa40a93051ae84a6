#pragma once

#include "app/globals/PageFactory.h"

/// A panel for the selected clip. Null without one, and for a title whose text the preview does not have.
std::shared_ptr<UI::ViewController> makeAttributesPanel(AttributesPanel kind);
