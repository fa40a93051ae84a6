#pragma once

#include <array>
#include <cstdint>

enum LogArea {
    AREA_PI,
    AREA_NEMO,
    AREA_IMG,
    AREA_ASSETLIBRARY,
    AREA_TIMELINE,
    AREA_RMPLAYER,
    AREA_RMRENDER,
    AREA_RMSOURCE,
    AREA_UIAPP,
    AREA_UIPROJECTS,
    AREA_UIEXPORT,
    AREA_UIALBUM,
    AREA_UICOMPOSITION,
    AREA_UISTORYBOARD,
    AREA_UITIMELINE,
    AREA_UIPICONMANAGER,
    AREA_UIGLOBALS,
    AREA_ARCHIVE,
    AREA_PUBLISHING,
};

enum LogLevel { LOG_NONE, LOG_ERROR, LOG_WARN, LOG_INFO, LOG_DETAIL };

/// The most talkative level that is written, for each area: errors only.
extern const std::array<int8_t, AREA_PUBLISHING + 1> g_Log;

/// Writes one line, "[AREA,LEVEL] message", to the standard error stream. Any thread.
[[gnu::format(printf, 3, 4)]] void PI_LOG(LogArea area, LogLevel level, const char* format, ...);
