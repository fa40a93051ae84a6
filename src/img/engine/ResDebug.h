#pragma once

/// The scene graph's trace, written to the standard error stream. It is switched off in every build.
namespace ResDebug {

enum Module : long {
    moduleEngine = 281,
    moduleObjects = 282,
    moduleTextLayers = 283,
    moduleRenderBridge = 285,
    moduleAdapter = 287,
};

enum Topic : long {
    topicFailure = 1,
    topicGlyphs = 7,
    topicGlyphPacking = 8,
    topicTransactions = 9,
    topicDocuments = 15,
    topicTraversal = 16,
    topicArchive = 17,
    topicConnections = 18,
    topicProcessing = 19,
    topicDetail = 20,
    topicObjectTree = 30,
    topicObjectList = 31,
};

constexpr bool IsLogLevelActive(long /*module*/, long /*topic*/)
{
    return false;
}

[[gnu::format(printf, 3, 4)]] void Log(long module, long topic, const char* format, ...);

} // namespace ResDebug

/// Traces a line, evaluating the arguments only when it is written: IMG_TRACE(moduleEngine, topicArchive, "...\n").
#define IMG_TRACE(module, topic, ...)                                                                                  \
    do {                                                                                                               \
        if (ResDebug::IsLogLevelActive(ResDebug::module, ResDebug::topic))                                             \
            ResDebug::Log(ResDebug::module, ResDebug::topic, __VA_ARGS__);                                             \
    } while (false)
