#pragma once

#include <cstddef>
#include <cstdint>

/// Gives one file to the settings reader, and saves and reads again what it read.
/// The fuzz build makes it a libFuzzer harness, which `./test --fuzz` runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
