#pragma once

namespace Base {

/// The processor cores that this process may run on, which may be fewer than the machine has (as under `taskset` or in
/// a container). At least 1. Any thread.
int UsableCores();

} // namespace Base
