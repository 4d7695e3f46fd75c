#include "platform/api/resources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<UINT, std::string> &Strings() {
  static std::map<UINT, std::string> strings;
  return strings;
}

std::map<UINT, HICON__> &Icons() {
  static std::map<UINT, HICON__> icons;
  return icons;
}

struct PendingImage {
  int side;
  platform::IconDrawer draw;
};

std::map<UINT, std::vector<PendingImage>> &PendingIcons() {
  static std::map<UINT, std::vector<PendingImage>> pending;
  return pending;
}

void AddImage(UINT id, int width, int height, const COLORREF *pixels) {
  std::vector<HICON__::Image> &images = Icons()[id].images;
  auto at = std::find_if(images.begin(), images.end(), [&](const HICON__::Image &image) {
    return image.width * image.height >= width * height;
  });
  HICON__::Image image{width, height,
                       std::vector<COLORREF>(pixels, pixels + size_t(width) * size_t(height))};
  if (at != images.end() && at->width == width && at->height == height)
    *at = std::move(image);
  else
    images.insert(at, std::move(image));
}

// Draws the icon's images still owed, in the order they were registered.
void DrawPending(UINT id) {
  const auto found = PendingIcons().find(id);
  if (found == PendingIcons().end())
    return;
  const std::vector<PendingImage> pending = std::move(found->second);
  PendingIcons().erase(found);
  for (const PendingImage &image : pending) {
    const std::vector<COLORREF> pixels = image.draw(image.side);
    if (pixels.size() == size_t(image.side) * size_t(image.side))
      AddImage(id, image.side, image.side, pixels.data());
  }
}

} // namespace

namespace platform {

void RegisterIconResource(UINT id, int width, int height, const COLORREF *pixels) {
  if (width <= 0 || height <= 0 || !pixels)
    return;
  DrawPending(id);
  AddImage(id, width, height, pixels);
}

void RegisterIconDrawer(UINT id, int side, IconDrawer draw) {
  if (side <= 0 || !draw)
    return;
  PendingIcons()[id].push_back({side, draw});
}

void RegisterStringResource(UINT id, const char *text) {
  Strings()[id] = text ? text : "";
}

} // namespace platform

int LoadStringA(HINSTANCE, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  auto it = Strings().find(uID);
  if (it == Strings().end() || !lpBuffer || cchBufferMax <= 0)
    return 0;
  size_t n = std::min(it->second.size(), size_t(cchBufferMax - 1));
  std::memcpy(lpBuffer, it->second.data(), n);
  lpBuffer[n] = '\0';
  return int(n);
}

HINSTANCE GetModuleHandleA(LPCSTR lpModuleName) {
  static char module;
  return lpModuleName ? nullptr : &module;
}

// The one cursor: it holds nothing, the desktop draws it.
struct HCURSOR__ {};

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  static HCURSOR__ arrow;
  return !hInstance && lpCursorName == IDC_ARROW ? &arrow : nullptr;
}

HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  if (!hInstance || !IS_INTRESOURCE(lpIconName))
    return nullptr;
  const UINT id = UINT(reinterpret_cast<uintptr_t>(lpIconName));
  DrawPending(id);
  auto it = Icons().find(id);
  return it == Icons().end() ? nullptr : &it->second;
}
