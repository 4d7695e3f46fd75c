#include "platform/backend/detached_backend.h"

#include <chrono>
#include <thread>

namespace backend {

bool DetachedBackend::createWindow(const WindowSpec &, CreatedWindow *) {
  return false; // no window system to make it on
}

void DetachedBackend::waitForEvents(int64_t timeoutMs) {
  // No input can come: only a timer ends the wait (and without one, the wait is a short nap,
  // never a spin).
  constexpr int64_t kNapMs = 100;
  std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs < 0 ? kNapMs : timeoutMs));
}

uint32_t DetachedBackend::tickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

SYSTEMTIME DetachedBackend::localTime() {
  return SYSTEMTIME{};
}

} // namespace backend
