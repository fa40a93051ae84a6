#include "CapturedLog.h"

#include "base/Log.h"
#include "base/Text.h"

std::string& CapturedLog()
{
    static std::string log;
    return log;
}

void PI_LOG(LogArea, LogLevel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    CapturedLog() += Base::FormatArguments(format, arguments) + "\n";
    va_end(arguments);
}
