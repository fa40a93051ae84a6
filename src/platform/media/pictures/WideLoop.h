#pragma once

// Marks a function whose loops, on x86-64, are also built for AVX2, which is picked when the processor has it.
//
// The pick is made by a resolver that the dynamic loader runs before the program starts. ThreadSanitizer's runtime is
// not ready then, and its instrumentation of the resolver crashes the program before `main`, so a build for it keeps
// the plain loops.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define KIV_WIDE_LOOP [[gnu::target_clones("avx2", "default")]]
#else
#define KIV_WIDE_LOOP
#endif
