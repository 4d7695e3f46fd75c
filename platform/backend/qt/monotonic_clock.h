// Milliseconds of CLOCK_MONOTONIC, the clock behind the tick count and every wait.
#pragma once

#include <cstdint>

namespace qtbackend {

int64_t MonotonicMs();

} // namespace qtbackend
