#include "img/engine/ResDebug.h"

#include <cstdarg>
#include <cstdio>

namespace ResDebug {

void Log(long /*module*/, long /*topic*/, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}

} // namespace ResDebug
