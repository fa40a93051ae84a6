#pragma once

#include <cstddef>
#include <cstdint>

/// Gives one file to the settings reader, and saves and reads again what it read.
/// ./run in this folder builds it as a libFuzzer target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
