// The pixel layout of window surfaces: the screen's own, as in a device-independent bitmap
// (0xFFRRGGBB, the layout of an opaque 32-bit RGB image, whose top byte is all ones so that a
// compositor that reads it as alpha shows it opaque), so that a surface goes to the screen as it
// is. A COLORREF is 0x00BBGGRR; drawing converts it once per call.
#pragma once

#include <cstdint>

#include "platform/wintypes/windef.h"

namespace platform {

// One pixel of a surface, 0xFFRRGGBB.
using SurfacePixel = uint32_t;

// A new surface's pixels.
constexpr SurfacePixel kSurfaceBlack = 0xFF000000u;

// The top byte of a COLORREF is dropped.
constexpr SurfacePixel ToSurfacePixel(COLORREF color) {
  return kSurfaceBlack | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

constexpr COLORREF ToColorRef(SurfacePixel pixel) {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

} // namespace platform
