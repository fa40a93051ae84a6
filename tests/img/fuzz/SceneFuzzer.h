#pragma once

#include <cstddef>
#include <cstdint>

/// Gives one text to the document reader and to the transaction replay, and uses the scene that results.
/// ./run in this folder builds it as a libFuzzer target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
