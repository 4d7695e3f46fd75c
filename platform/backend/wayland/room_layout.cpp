#include "platform/backend/wayland/room_layout.h"

#include <algorithm>
#include <climits>

namespace waylandbackend {

RoomLayout LayOutRoom(const std::vector<OutputPlace> &outputs) {
  RoomLayout layout;
  int factor = 1;
  for (const OutputPlace &o : outputs)
    if (o.width > 0 && o.height > 0)
      factor = std::max(factor, std::max(o.scale, 1));
  // 64-bit on the way: positions times a scale may leave an int.
  long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
  struct Box {
    long long left, top, right, bottom;
    bool empty;
  };
  std::vector<Box> boxes;
  for (const OutputPlace &o : outputs) {
    const bool empty = o.width <= 0 || o.height <= 0;
    const long long scale = std::max(o.scale, 1);
    Box box{};
    box.empty = empty;
    if (!empty) {
      box.left = static_cast<long long>(o.x) * factor;
      box.top = static_cast<long long>(o.y) * factor;
      box.right = box.left + o.width * scale;
      box.bottom = box.top + o.height * scale;
      left = std::min(left, box.left);
      top = std::min(top, box.top);
      right = std::max(right, box.right);
      bottom = std::max(bottom, box.bottom);
    }
    boxes.push_back(box);
  }
  if (left == LLONG_MAX) {
    layout.parts.assign(outputs.size(), RECT{0, 0, 0, 0});
    return layout;
  }
  const auto clampInt = [](long long v) {
    return static_cast<LONG>(std::clamp<long long>(v, 0, INT_MAX));
  };
  layout.width = clampInt(right - left);
  layout.height = clampInt(bottom - top);
  for (const Box &b : boxes)
    layout.parts.push_back(b.empty ? RECT{0, 0, 0, 0}
                                   : RECT{clampInt(b.left - left), clampInt(b.top - top),
                                          clampInt(b.right - left), clampInt(b.bottom - top)});
  return layout;
}

} // namespace waylandbackend
