// The runtime's pseudo-random generator: non-negative 31-bit values, seeded once. The program's
// own on every platform (a C library's rand may give only 15 bits, as Windows' does), so the
// same seed gives the same balls everywhere. Tests may supply the sequence.
#pragma once

namespace crt {

constexpr int kRandMax = 0x7FFFFFFF;

int rand();
void srand(unsigned int seed);

// A supplied generator replaces the built-in one until it is cleared (null).
using RandSource = int (*)(void *context);
void SetRandSource(RandSource source, void *context);

} // namespace crt
