#include "platform/ui/ReleasePool.h"

#include "base/Queue.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace UI {

namespace {

std::vector<std::shared_ptr<void>>& pool()
{
    // Never destroyed: a controller that belongs to a static object still lets go of its view.
    static auto& objects = *[] {
        qAddPostRoutine(drainReleasePool);
        return new std::vector<std::shared_ptr<void>>;
    }();
    return objects;
}

} // namespace

void releaseLater(std::shared_ptr<void> object)
{
    if (!object)
        return;
    pool().push_back(std::move(object));
    Base::MainQueue().Async(drainReleasePool);
}

void drainReleasePool()
{
    // What dies here may add to the pool.
    while (!pool().empty())
        std::exchange(pool(), {}).clear();
}

} // namespace UI
