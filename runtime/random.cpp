// The runtime's generator: a 64-bit linear congruential generator whose top 31 bits are the
// value; cheap, allocation-free, and its sequence can be replaced by a test.
#include "runtime/random.h"

#include <cstdint>

namespace crt {

namespace {
uint64_t g_state = 1;
RandSource g_source = nullptr;
void *g_context = nullptr;
} // namespace

int rand() {
  if (g_source)
    return g_source(g_context) & kRandMax;
  g_state = g_state * 6364136223846793005ULL + 1442695040888963407ULL;
  return int(g_state >> 33);
}

void srand(unsigned int seed) {
  g_state = seed;
}

void SetRandSource(RandSource source, void *context) {
  g_source = source;
  g_context = context;
}

} // namespace crt
