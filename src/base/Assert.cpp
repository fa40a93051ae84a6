#include "base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Base {

void FailAssertion(const char* condition, const char* function, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", condition, function, file, line);
    std::abort();
}

} // namespace Base
