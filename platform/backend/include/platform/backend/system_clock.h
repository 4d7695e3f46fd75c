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

// Sleeps until the millisecond count has moved on by that many, as Windows' Sleep ends on a tick
// of its clock: it wakes on the tick, so the sleep lasts between ms - 1 and ms milliseconds. A
// signal handled meanwhile does not cut it short.
void SleepMilliseconds(uint32_t ms);

} // namespace backend
