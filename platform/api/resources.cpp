#include "platform/api/resources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<UINT, std::string> &Strings() {
  // Built at the first call, so a registrar running in another file's static constructor finds it
  // ready whatever the initialization order.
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

HICON__ &IconOf(UINT id) {
  return Icons().try_emplace(id, id).first->second;
}

void AddImage(UINT id, int width, int height, const COLORREF *pixels) {
  IconOf(id).Put(HICON__::Image{
      width, height, std::vector<COLORREF>(pixels, pixels + size_t(width) * size_t(height))});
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
  // One byte is kept for the terminator: "Hello" into a buffer of 4 gives "Hel" and returns 3.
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
  if (!Icons().contains(id) && !PendingIcons().contains(id))
    return nullptr;
  return &IconOf(id);
}

const std::vector<HICON__::Image> &HICON__::Images() const {
  DrawPending(id_);
  return images_;
}

void HICON__::Put(Image image) {
  auto at = std::find_if(images_.begin(), images_.end(), [&](const Image &kept) {
    return kept.width * kept.height >= image.width * image.height;
  });
  if (at != images_.end() && at->width == image.width && at->height == image.height)
    *at = std::move(image);
  else
    images_.insert(at, std::move(image));
}
