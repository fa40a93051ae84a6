#include "base/WorkUnderWay.h"

#include "base/Log.h"

#include <mutex>

namespace Base {
namespace {

/// Guards `UnderWay`.
std::mutex& UnderWayMutex()
{
    static std::mutex mutex;
    return mutex;
}

/// In the order in which the pieces began.
std::list<std::string>& UnderWay()
{
    static std::list<std::string> names;
    return names;
}

} // namespace

WorkUnderWay::WorkUnderWay(std::string what)
{
    const std::scoped_lock lock(UnderWayMutex());
    _entry = UnderWay().insert(UnderWay().end(), std::move(what));
}

WorkUnderWay::~WorkUnderWay()
{
    const std::scoped_lock lock(UnderWayMutex());
    UnderWay().erase(_entry);
}

void WorkUnderWay::LogDropped()
{
    const std::scoped_lock lock(UnderWayMutex());
    for (const std::string& what : UnderWay())
        PI_LOG(AREA_UIAPP, LOG_ERROR, "Quit before the end of %s, which is dropped unfinished", what.c_str());
}

} // namespace Base
