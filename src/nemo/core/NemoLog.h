#pragma once

#include <atomic>
#include <cstdint>

namespace Nemo {

enum LogModule : uint32_t { lmEngine = 292, lmResourceDumps = 294 };

enum LogTopic : uint32_t {
    ltError = 0,
    ltWarning = 1,
    ltNotice = 2,
    ltEngine = 3,
    ltRegistryRows = 4,
    ltInstance = 5,
    ltRenderSteps = 6,
    ltCreation = 7,
    ltPools = 8,
    ltBuffers = 9,
    ltSamples = 12,
    ltScenes = 13,
    ltParameters = 20,
    ltTimers = 26,
    ltDetailTimers = 27,
    ltDisplayDetail = 30,
};

/// The engine's debug log. It is switched off in this product: no level is active and nothing is written.
class NemoLog {
public:
    static void Initialize() { g_UserCount = 1; }
    static void Shutdown() { g_UserCount = 0; }
    static bool IsLogLevelActive(LogModule, LogTopic) { return false; }
    [[gnu::format(printf, 3, 4)]] static void Log(LogModule, LogTopic, const char* /*format*/, ...) {}

    /// 1 between Initialize and Shutdown, however often either is called.
    static inline std::atomic<int32_t> g_UserCount = 0;
};

} // namespace Nemo

/// Writes a printf-style line to the engine's log. The arguments are evaluated only if the topic is active.
#define NEMO_LOG(topic, ...)                                                                                           \
    do {                                                                                                               \
        if (::Nemo::NemoLog::IsLogLevelActive(::Nemo::lmEngine, topic))                                                \
            ::Nemo::NemoLog::Log(::Nemo::lmEngine, topic, __VA_ARGS__);                                                \
    } while (false)
