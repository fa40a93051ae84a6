#pragma once

// Marks a function whose loops, on x86-64, are also built for AVX2, which is picked when the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KIV_WIDE_LOOP [[gnu::target_clones("avx2", "default")]]
#else
#define KIV_WIDE_LOOP
#endif
