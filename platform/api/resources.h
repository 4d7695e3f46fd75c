// The program's resources (strings, menus, dialog templates) as data linked into the program.
// Each resource file registers its tables when the program starts; the loaders look them up.
#pragma once

#include <vector>

#include "platform/api/windef.h"

namespace platform {

void RegisterStringResource(UINT id, const char *text);
// One image of an icon: width x height pixels, one COLORREF each, rows top down. An icon holds
// one image per size, as an icon group does; registering a size it already has replaces it.
void RegisterIconResource(UINT id, int width, int height, const COLORREF *pixels);

// Registers resources from a static object's constructor in a resource file.
struct ResourceRegistrar {
  template <typename F> explicit ResourceRegistrar(F registerAll) { registerAll(); }
};

} // namespace platform

int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
// The registered icon, or null; icons live as long as the program.
HICON LoadIconA(HINSTANCE hInstance, UINT uID);

struct HICON__ {
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
  };
  std::vector<Image> images; // smallest first
};
