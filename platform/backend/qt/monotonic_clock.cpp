#include "platform/backend/qt/monotonic_clock.h"

#include "platform/backend/system_clock.h"

namespace qtbackend {

int64_t MonotonicMs() {
  return backend::MonotonicMilliseconds();
}

} // namespace qtbackend
