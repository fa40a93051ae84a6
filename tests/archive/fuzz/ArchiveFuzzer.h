#pragma once

#include <cstddef>
#include <cstdint>

/// Gives the bytes to the archive check, as a whole file and as a manifest.
/// ./run in this folder builds it as a libFuzzer target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
