// Menus: loading from resources, the window's menu bar, check marks and captions.
#pragma once

#include <cstddef>

#include "menu_model.h"
#include "platform/wintypes/winconst.h"
#include "platform/wintypes/windef.h"

namespace platform {

// One item of a menu resource, in template order: a pop-up's items follow it, and the last
// item of every level carries MF_END.
struct MenuTemplateItem {
  UINT flags; // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_END
  UINT id;
  const char *caption;
};

void RegisterMenuResource(UINT id, const MenuTemplateItem *items, size_t count);

} // namespace platform

// Menus are named by number (MAKEINTRESOURCEA).
HMENU LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
BOOL DestroyMenu(HMENU hMenu);
HMENU GetMenu(HWND hWnd);
BOOL DrawMenuBar(HWND hWnd);
// Returns the item's previous state (MF_CHECKED or MF_UNCHECKED), or -1 when there is none.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
int GetMenuItemCount(HMENU hMenu);
