#pragma once

#include "img/adapter/IMGLock.h"

namespace IMGAdapter {

/// Logs the exception that is being handled.
void LogFailure();

/// Runs one operation of the adapter: under the engine's lock, and answering `neutral` if it throws.
template <class Result, class Operation>
Result Guarded(Result neutral, const Operation& operation)
{
    const IMGLock lock;
    try {
        return operation();
    } catch (...) {
        LogFailure();
        return neutral;
    }
}

} // namespace IMGAdapter
