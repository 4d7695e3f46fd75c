/*
 * Polls against the steady clock, which changes to the system time do not move.
 */
#include "tests/x11/poll_until.h"

#include <chrono>
#include <thread>

namespace x11test {

bool PollUntil(const std::function<bool()> &condition, int timeoutMs, int pollMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (condition())
      return true;
    // Tested after the condition, so a zero timeout still checks once.
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
  }
}

} // namespace x11test
