#pragma once

#include "base/Queue.h"

/// The one queue of background media work: rendering, building compositions, thumbnails and waveforms take turns on
/// it. The main thread sometimes waits for it, so keep each task short and never wait for the main thread there.
Base::Queue& PI_GetMediaQueue();
