#include "img/adapter/Guarded.h"

#include "base/Log.h"

#include <exception>

namespace IMGAdapter {

void LogFailure()
{
    try {
        throw;
    } catch (const std::exception& exception) {
        PI_LOG(AREA_IMG, LOG_ERROR, "The title engine failed: %s", exception.what());
    } catch (...) {
        PI_LOG(AREA_IMG, LOG_ERROR, "The title engine failed");
    }
}

} // namespace IMGAdapter
