// Rectangle arithmetic of damage and parts: left and top inside, right and bottom outside.
#pragma once

#include <algorithm>

#include "platform/wintypes/windef.h"

namespace waylandbackend {

inline bool IsEmpty(const RECT &r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// The smallest rectangle holding both.
inline RECT Union(const RECT &a, const RECT &b) {
  if (IsEmpty(a))
    return b;
  if (IsEmpty(b))
    return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

inline RECT Intersect(const RECT &a, const RECT &b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

inline RECT Offset(const RECT &r, LONG dx, LONG dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

} // namespace waylandbackend
