// The program's resources (strings, menus, dialog templates) as data linked into the program.
// Each resource file registers its tables when the program starts; the loaders look them up.
#pragma once

#include <vector>

#include "platform/wintypes/windef.h"

// A resource named by a number: the number travels in the low word of the name pointer.
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(WORD(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(r) ((reinterpret_cast<uintptr_t>(r) >> 16) == 0)

namespace platform {

void RegisterStringResource(UINT id, const char *text);
// One image of an icon: width x height pixels, one COLORREF each, rows top down. An icon holds
// one image per size, as an icon group does; registering a size it already has replaces it.
void RegisterIconResource(UINT id, int width, int height, const COLORREF *pixels);
// An image of an icon drawn when the icon is first loaded: a program that never shows it (the
// saver) never pays for drawing it. A size registered by pixels later replaces it.
using IconDrawer = std::vector<COLORREF> (*)(int side);
void RegisterIconDrawer(UINT id, int side, IconDrawer draw);

// Registers resources from a static object's constructor in a resource file.
struct ResourceRegistrar {
  template <typename F> explicit ResourceRegistrar(F registerAll) { registerAll(); }
};

} // namespace platform

// The program's own module for a null name; there are no other modules.
HINSTANCE GetModuleHandleA(LPCSTR lpModuleName);
int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
// The registered icon, or null; icons live as long as the program. A null instance asks for
// the system's icons, as on Windows: there are none, so the program passes its module.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
// The system's cursors, for a null instance: the desktop's arrow, IDC_ARROW, which is what every
// window shows here (a class's cursor changes nothing); null for any other.
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
#define IDC_ARROW MAKEINTRESOURCEA(32512)

struct HICON__ {
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
  };
  explicit HICON__(UINT id) : id_(id) {}
  // Every image, smallest first. Images registered as drawers are drawn on the first call, so
  // an icon that nothing shows is never drawn.
  const std::vector<Image> &Images() const;
  // Puts the image in its place by size, in place of one of the same size.
  void Put(Image image);

private:
  UINT id_;
  std::vector<Image> images_;
};
