#pragma once

#include "app/globals/Handles.h"

/// Of the open project; never empty.
TrackHandle primaryTrack();
