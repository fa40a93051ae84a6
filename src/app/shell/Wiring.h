#pragma once

#include "app/globals/PageFactory.h"

/// Plugs the engines into the model, and answers the pages and panes that make up Kiv.
PageFactory wireApplication();
