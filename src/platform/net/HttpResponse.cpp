#include "platform/net/HttpResponse.h"

#include <map>

namespace Platform {

std::string HttpStatusText(int status)
{
    static const std::map<int, const char*> texts = {
        {301, "moved permanently"},
        {400, "bad request"},
        {401, "unauthorized"},
        {403, "forbidden"},
        {404, "not found"},
        {405, "method not allowed"},
        {408, "request timed out"},
        {409, "conflict"},
        {410, "no longer exists"},
        {411, "length required"},
        {413, "request too large"},
        {415, "unsupported media type"},
        {429, "too many requests"},
        {500, "internal server error"},
        {501, "not supported by the server"},
        {502, "bad gateway"},
        {503, "service unavailable"},
        {504, "gateway timed out"},
    };
    static const std::map<int, const char*> classTexts = {
        {1, "informational"}, {2, "success"}, {3, "redirected"}, {4, "client error"}, {5, "server error"},
    };

    if (const auto text = texts.find(status); text != texts.end())
        return text->second;
    const auto classText = classTexts.find(status / 100);
    return classText != classTexts.end() ? classText->second : "unknown status";
}

} // namespace Platform
