#include "platform/backend/system_clock.h"

#include <cerrno>
#include <time.h>

namespace backend {

int64_t MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

SYSTEMTIME LocalTimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(local.tm_year + 1900);
  time.wMonth = static_cast<WORD>(local.tm_mon + 1);
  time.wDayOfWeek = static_cast<WORD>(local.tm_wday); // 0 is Sunday in both
  time.wDay = static_cast<WORD>(local.tm_mday);
  time.wHour = static_cast<WORD>(local.tm_hour);
  time.wMinute = static_cast<WORD>(local.tm_min);
  time.wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec); // no leap second
  time.wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
  return time;
}

void SleepMilliseconds(uint32_t ms) {
  // The tick that many after this one, where MonotonicMilliseconds reads that much more.
  const int64_t tick = MonotonicMilliseconds() + ms;
  timespec until{};
  until.tv_sec = static_cast<time_t>(tick / 1000);
  until.tv_nsec = static_cast<long>(tick % 1000) * 1000000;
  // To an absolute time, so that a wait resumed after a signal still ends when it should.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

} // namespace backend
