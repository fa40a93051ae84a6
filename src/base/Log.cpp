#include "base/Log.h"

#include "base/Text.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr std::array g_AreaNames{
    "AREA_PI",
    "AREA_NEMO",
    "AREA_IMG",
    "AREA_ASSETLIBRARY",
    "AREA_TIMELINE",
    "AREA_RMPLAYER",
    "AREA_RMRENDER",
    "AREA_RMSOURCE",
    "AREA_UIAPP",
    "AREA_UIPROJECTS",
    "AREA_UIEXPORT",
    "AREA_UIALBUM",
    "AREA_UICOMPOSITION",
    "AREA_UISTORYBOARD",
    "AREA_UITIMELINE",
    "AREA_UIPICONMANAGER",
    "AREA_UIGLOBALS",
    "AREA_ARCHIVE",
    "AREA_PUBLISHING",
};
constexpr std::array g_LevelNames{"LOG_NONE", "LOG_ERROR", "LOG_WARNING", "LOG_INFO", "LOG_DETAIL"};

} // namespace

constinit const std::array<int8_t, g_AreaNames.size()> g_Log = [] {
    std::array<int8_t, g_AreaNames.size()> thresholds{};
    thresholds.fill(LOG_ERROR);
    return thresholds;
}();

void PI_LOG(LogArea area, LogLevel level, const char* format, ...)
{
    if (level > g_Log[area])
        return;

    va_list arguments;
    va_start(arguments, format);
    std::string message = Base::FormatArguments(format, arguments);
    va_end(arguments);

    if (message.ends_with('\n'))
        message.pop_back();
    std::fprintf(stderr, "[%s,%s] %s\n", g_AreaNames[area], g_LevelNames[level], message.c_str());
}
