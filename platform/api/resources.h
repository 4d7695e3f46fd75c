// The program's resources (strings, menus, dialog templates) as data linked into the program.
// Each resource file registers its tables when the program starts; the loaders look them up.
#pragma once

#include "platform/api/windef.h"

namespace platform {

void RegisterStringResource(UINT id, const char *text);

// Registers resources from a static object's constructor in a resource file.
struct ResourceRegistrar {
  template <typename F> explicit ResourceRegistrar(F registerAll) { registerAll(); }
};

} // namespace platform

int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
