#include "render/MediaQueue.h"

Base::Queue& PI_GetMediaQueue()
{
    static Base::SerialQueue queue("com.veskor.mediaQueue");
    return queue;
}
