#pragma once

#include <cstddef>
#include <cstdint>

/// Gives one text to the document reader and to the transaction replay, and uses the scene that results.
/// The fuzz build makes it a libFuzzer harness, which `./test --fuzz` runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
