// The runtime's pseudo-random generator: non-negative 31-bit values, seeded once.
// Tests may supply the sequence.
#pragma once

namespace crt {

constexpr int kRandMax = 0x7FFFFFFF;

int rand();
void srand(unsigned int seed);

// A supplied generator replaces the built-in one until it is cleared (null).
using RandSource = int (*)(void *context);
void SetRandSource(RandSource source, void *context);

} // namespace crt
