#pragma once

#include "img/engine/GraphFactory.h"

/// Every type of object that a scene can hold, for `GraphFactory::Initialize`. A type's position is its id.
extern const IMGEngine::ObjectTypeConstructor g_IMGObjectTypeList[];
