// Writing one pixel, the commonest drawing operation (every ball of every frame), defined here
// so that it inlines into its callers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/wintypes/surface_pixel.h"
#include "platform/wintypes/windef.h"

// The part of a device context that a pixel write needs.
struct HDC__ {
  RECT clip{}; // inside the surface, and inside the paint's area in a paint
  platform::SurfacePixel *pixels = nullptr; // the surface's first pixel, rows of `stride`
  size_t stride = 0;
  RECT dirty{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}; // changed, not yet on the screen
  // Once the surface is presented, the window system may go on reading it for a while: the clip
  // is parked here (an empty one in its place) until the next write, which first waits for that.
  RECT parkedClip{};
  bool parked = false;
};

namespace platform::detail {
// SetPixelV on a parked context: waits until the surface may be written, then writes.
BOOL SetPixelAfterPresent(HDC hdc, int x, int y, COLORREF color);
} // namespace platform::detail

inline BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
  // The clip lies inside the surface (it is cut down whenever the surface shrinks or goes), so
  // one unsigned comparison per axis keeps every write inside.
  if (!hdc)
    return FALSE;
  if (uint32_t(x - int64_t(hdc->clip.left)) >= uint32_t(hdc->clip.right - hdc->clip.left) ||
      uint32_t(y - int64_t(hdc->clip.top)) >= uint32_t(hdc->clip.bottom - hdc->clip.top))
    return hdc->parked ? platform::detail::SetPixelAfterPresent(hdc, x, y, color) : FALSE;
  hdc->pixels[size_t(y) * hdc->stride + size_t(x)] = platform::ToSurfacePixel(color);
  // Mostly the pixel lies in an area already changed (the room was just cleared), and the
  // changed area is left alone.
  RECT &d = hdc->dirty;
  if (x < d.left || x >= d.right || y < d.top || y >= d.bottom) {
    d.left = std::min<LONG>(d.left, x);
    d.top = std::min<LONG>(d.top, y);
    d.right = std::max<LONG>(d.right, x + 1);
    d.bottom = std::max<LONG>(d.bottom, y + 1);
  }
  return TRUE;
}
