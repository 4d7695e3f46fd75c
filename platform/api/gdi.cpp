// Drawing on a window's surface: solid fills, frames, the opaque text-box fill and pixels.
// Every operation clips to the context's area, so no coordinate writes outside the surface.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/api/internal.h"
#include "platform/api/winapi.h"

using namespace platform::detail;
using platform::SurfacePixel;
using platform::ToColorRef;
using platform::ToSurfacePixel;

struct HBRUSH__ {
  static constexpr uint32_t kMagic = 0x42525348; // marks a live brush
  uint32_t magic = kMagic;
  COLORREF color = 0;
};

namespace {

DeviceContext *Context(HDC hdc) {
  return static_cast<DeviceContext *>(hdc);
}

// The surface of the context's window, ready to be written, or null when the window is gone.
Window *Target(DeviceContext *dc) {
  if (dc->parked && dc->window)
    ResumeDrawing(*dc->window);
  return dc->window;
}

// Fills a run of pixels with one value. A value of four equal bytes is the C library's memset;
// any other (the room's black is 0xFF000000) is, on x86, the string store the processor makes
// as fast as memset for long runs, where the C library's wmemset is a slower vector loop.
static_assert(sizeof(wchar_t) == sizeof(SurfacePixel));
void FillRun(SurfacePixel *p, size_t count, SurfacePixel pixel, bool bytesEqual) {
  if (bytesEqual) {
    std::memset(p, int(pixel & 0xFF), count * sizeof(SurfacePixel));
    return;
  }
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__SANITIZE_ADDRESS__)
  // (The address sanitizer sees no store in here: its builds take the library's checked fill.)
  asm volatile("rep stosl" : "+D"(p), "+c"(count) : "a"(pixel) : "memory");
#else
  std::wmemset(reinterpret_cast<wchar_t *>(p), wchar_t(pixel), count);
#endif
}

// Rows of a nearly full width (the room inside its border) filled as one long run from the first
// row's left to the last row's right, the few pixels between one row's end and the next row's
// start kept aside and put back. One long string store writes lines without reading them first;
// a store per row reads each line, and when the X server's copy of the last frame has just read
// them on another core, the room's clear took four times as long.
constexpr size_t kLongRun = 256 * 1024 / sizeof(SurfacePixel);
void FillAroundGaps(SurfacePixel *first, size_t count, size_t width, size_t rows,
                    SurfacePixel pixel, bool bytesEqual) {
  static std::vector<SurfacePixel> kept;
  const size_t gap = width - count;
  kept.resize((rows - 1) * gap);
  for (size_t y = 0; y + 1 < rows; ++y)
    std::copy_n(first + y * width + count, gap, kept.begin() + ptrdiff_t(y * gap));
  FillRun(first, (rows - 1) * width + count, pixel, bytesEqual);
  for (size_t y = 0; y + 1 < rows; ++y)
    std::copy_n(kept.begin() + ptrdiff_t(y * gap), gap, first + y * width + count);
}

// Fills left..right-1 by top..bottom-1, given in 64 bits so that no edge arithmetic overflows.
void Fill(DeviceContext *dc, int64_t left, int64_t top, int64_t right, int64_t bottom,
          SurfacePixel pixel) {
  Window *w = Target(dc);
  if (!w)
    return;
  left = std::max<int64_t>({left, dc->clip.left, 0});
  top = std::max<int64_t>({top, dc->clip.top, 0});
  right = std::min<int64_t>({right, dc->clip.right, w->clientWidth});
  bottom = std::min<int64_t>({bottom, dc->clip.bottom, w->clientHeight});
  if (right <= left || bottom <= top)
    return;
  const size_t width = size_t(w->clientWidth);
  const size_t count = size_t(right - left);
  SurfacePixel *row = w->surface.data() + size_t(top) * width + size_t(left);
  const bool bytesEqual = (pixel & 0xFF) == ((pixel >> 8) & 0xFF) &&
                          (pixel & 0xFF) == ((pixel >> 16) & 0xFF) &&
                          (pixel & 0xFF) == (pixel >> 24);
  const size_t rows = size_t(bottom - top);
  if (count == width) { // whole rows are one run
    FillRun(row, count * rows, pixel, bytesEqual);
  } else if (rows > 1 && width - count <= count / 8 && rows * width >= kLongRun) {
    FillAroundGaps(row, count, width, rows, pixel, bytesEqual);
  } else {
    for (size_t y = 0; y < rows; ++y, row += width)
      FillRun(row, count, pixel, bytesEqual);
  }
  UnionRect(dc->dirty, RECT{LONG(left), LONG(top), LONG(right), LONG(bottom)});
}

HBRUSH__ *Brush(HBRUSH hbr) {
  return hbr && hbr->magic == HBRUSH__::kMagic ? hbr : nullptr;
}

} // namespace

HBRUSH CreateSolidBrush(COLORREF color) {
  auto *b = new HBRUSH__;
  b->color = color & 0x00FFFFFF;
  return b;
}

BOOL DeleteObject(HGDIOBJ ho) {
  HBRUSH__ *b = Brush(static_cast<HBRUSH>(ho));
  if (!b)
    return FALSE;
  b->magic = 0;
  delete b;
  return TRUE;
}

int FillRect(HDC hDC, const RECT *lprc, HBRUSH hbr) {
  HBRUSH__ *b = Brush(hbr);
  if (!hDC || !lprc || !b)
    return 0;
  Fill(Context(hDC), lprc->left, lprc->top, lprc->right, lprc->bottom, ToSurfacePixel(b->color));
  return 1;
}

int FrameRect(HDC hDC, const RECT *lprc, HBRUSH hbr) {
  HBRUSH__ *b = Brush(hbr);
  if (!hDC || !lprc || !b)
    return 0;
  const int64_t l = lprc->left, t = lprc->top, r = lprc->right, bt = lprc->bottom;
  if (r <= l || bt <= t)
    return 1;
  DeviceContext *dc = Context(hDC);
  const SurfacePixel pixel = ToSurfacePixel(b->color);
  Fill(dc, l, t, r, t + 1, pixel);   // top
  Fill(dc, l, bt - 1, r, bt, pixel); // bottom
  Fill(dc, l, t, l + 1, bt, pixel);  // left
  Fill(dc, r - 1, t, r, bt, pixel);  // right
  return 1;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  if (!hdc)
    return CLR_INVALID;
  DeviceContext *dc = Context(hdc);
  COLORREF old = dc->bkColor;
  dc->bkColor = color & 0x00FFFFFF;
  return old;
}

// Only the opaque background box is drawn; this layer renders no glyphs.
BOOL ExtTextOutA(HDC hdc, int, int, UINT options, const RECT *lprect, LPCSTR, UINT, const int *) {
  if (!hdc)
    return FALSE;
  DeviceContext *dc = Context(hdc);
  if ((options & ETO_OPAQUE) && lprect)
    Fill(dc, lprect->left, lprect->top, lprect->right, lprect->bottom, ToSurfacePixel(dc->bkColor));
  return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext *dc = Context(hdc);
  if (!dc)
    return CLR_INVALID;
  Window *w = Target(dc);
  if (x < dc->clip.left || x >= dc->clip.right || y < dc->clip.top || y >= dc->clip.bottom)
    return CLR_INVALID;
  if (!w || x >= w->clientWidth || y >= w->clientHeight)
    return CLR_INVALID;
  return ToColorRef(w->surface[size_t(y) * size_t(w->clientWidth) + size_t(x)]);
}
