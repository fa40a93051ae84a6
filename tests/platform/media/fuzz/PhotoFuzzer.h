#pragma once

#include <cstddef>
#include <cstdint>

/// Gives the bytes to the photo readers at the sizes that the program asks for: a browser icon and a movie's frame.
/// With KIV_PHOTO_READER set to tiff, webp, png, gif, jpeg or heif, keeps to the files of that reader, so that each can
/// be fuzzed on its own. The fuzz build makes it a libFuzzer harness, which `./test --fuzz` runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
