// The system clock's sleep, which the frame's hold waits with: it never ends before the
// millisecond count has moved on by all of it, whatever part of a millisecond it starts in.
#include <gtest/gtest.h>

#include "platform/backend/system_clock.h"

namespace {

TEST(SystemClock, ASleepEndsOnceTheCountHasMovedOnByAllOfIt) {
  for (uint32_t ms : {0u, 1u, 2u, 3u, 5u, 1u, 1u, 2u}) {
    const int64_t before = backend::MonotonicMilliseconds();
    backend::SleepMilliseconds(ms);
    EXPECT_GE(backend::MonotonicMilliseconds() - before, int64_t(ms)) << "a sleep of " << ms;
  }
}

} // namespace
