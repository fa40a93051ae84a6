#pragma once

namespace Base {

/// Sets the C library's heaps up for a process of many threads that passes pictures of megabytes around. Before other
/// threads allocate, as the heaps that they already have stay.
void SetUpHeaps();

} // namespace Base
