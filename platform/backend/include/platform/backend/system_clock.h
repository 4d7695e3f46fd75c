// The system's clocks as the backends hand them on: a monotonic millisecond count and the local
// time of day.
#pragma once

#include <cstdint>

#include "platform/wintypes/windef.h"

namespace backend {

// Milliseconds of the monotonic clock, from an arbitrary start.
int64_t MonotonicMilliseconds();

// The local time now, to the millisecond (a leap second reads as 59).
SYSTEMTIME LocalTimeNow();

} // namespace backend
