#pragma once

#include <cstddef>
#include <cstdint>

/// Gives the bytes to the archive check, as a whole file and as a manifest.
/// The fuzz build makes it a libFuzzer harness, which `./test --fuzz` runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
