#include "base/Clock.h"

#include "base/Queue.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace Base::Clock {
namespace {

std::mutex g_mutex;
double g_offset = 0;
std::optional<double> g_frozenAt;

double SteadySeconds()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

double Now()
{
    const std::scoped_lock lock(g_mutex);
    return g_offset + (g_frozenAt ? *g_frozenAt : SteadySeconds());
}

void SetFrozen(bool frozen)
{
    {
        const std::scoped_lock lock(g_mutex);
        const double steady = SteadySeconds();
        g_offset -= steady - g_frozenAt.value_or(steady);
        g_frozenAt = frozen ? std::optional(steady) : std::nullopt;
    }
    Queue::WakeAll();
}

void Advance(double seconds)
{
    {
        const std::scoped_lock lock(g_mutex);
        g_offset += seconds;
    }
    Queue::WakeAll();
}

} // namespace Base::Clock
