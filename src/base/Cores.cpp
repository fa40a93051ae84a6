#include "base/Cores.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace Base {

int UsableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, CPU_COUNT(&set));
}

} // namespace Base
