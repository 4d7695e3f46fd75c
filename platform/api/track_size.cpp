#include "platform/api/track_size.h"

#include <algorithm>

#include "platform/backend/backend.h"

namespace platform::detail {

SIZE MaxTrackSize() {
  const backend::ScreenMetrics m = backend::CurrentBackend().screenSizes();
  // A backend that knows no virtual screen has only the one screen. Even a backend that knows
  // no screen at all gets a window of a pixel, never an unbounded one.
  const int width = std::max({m.virtualWidth, m.screenWidth, 1});
  const int height = std::max({m.virtualHeight, m.screenHeight, 1});
  return SIZE{width, height};
}

int HoldExtent(int requested, LONG limit) {
  return int(std::clamp<LONG>(requested, 0, std::max<LONG>(limit, 0)));
}

} // namespace platform::detail
