#pragma once

// Marks a loop-heavy function to be compiled twice, for AVX2 and for the x86-64 baseline,
// with the loader picking one at start. Each step of the pixel arithmetic is a correctly
// rounded IEEE operation (the build forbids fused multiply-add), so both clones give the
// same bits. Define MW_NO_VECTOR_CLONES to build the baseline alone.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(MW_NO_VECTOR_CLONES)
#define MW_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MW_VECTOR_CLONES
#endif

// For the helpers of such functions: inlined, each clone compiles them for its own
// instruction set.
#define MW_INLINE inline __attribute__((always_inline))
