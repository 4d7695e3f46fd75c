#include "platform/api/menus.h"

#include <cstring>
#include <map>
#include <vector>

#include "platform/api/internal.h"
#include "platform/api/resources.h"
#include "platform/wintypes/winconst.h"

using namespace platform::detail;

namespace {

// Built on first use, so a registration made during static initialisation finds a live map.
std::map<UINT, std::vector<platform::MenuTemplateItem>> &MenuResources() {
  static std::map<UINT, std::vector<platform::MenuTemplateItem>> menus;
  return menus;
}

// Builds one level from the template, starting at `at`; leaves `at` past its last item.
std::unique_ptr<HMENU__> BuildLevel(const std::vector<platform::MenuTemplateItem> &items,
                                    size_t &at) {
  auto menu = std::make_unique<HMENU__>();
  while (at < items.size()) {
    const platform::MenuTemplateItem &t = items[at++];
    HMENU__::Item item;
    item.caption = t.caption ? t.caption : "";
    item.id = t.id;
    item.separator = (t.flags & MF_SEPARATOR) != 0;
    item.checked = (t.flags & MF_CHECKED) != 0;
    // The recursion shares `at`. For File (pop-up), Open, Exit (end), Help (end), the inner level
    // takes items 1 and 2 and returns with `at` at 3, where this level goes on with Help.
    if (t.flags & MF_POPUP)
      item.popup = BuildLevel(items, at);
    menu->items.push_back(std::move(item));
    // Tested after the pop-up is built, because a pop-up that is last in its level carries MF_END
    // itself and its items still follow it.
    if (t.flags & MF_END)
      break;
  }
  return menu;
}

// By position, only the given level is looked at; by id, the search goes depth first and the first
// match wins. Pop-ups and separators can be reached by position only.
HMENU__::Item *FindItem(HMENU menu, UINT id, UINT flags, HMENU *level = nullptr) {
  if (!menu)
    return nullptr;
  if (flags & MF_BYPOSITION) {
    if (id >= menu->items.size())
      return nullptr;
    if (level)
      *level = menu;
    return &menu->items[id];
  }
  for (auto &item : menu->items) {
    if (!item.popup && !item.separator && item.id == id) {
      if (level)
        *level = menu;
      return &item;
    }
    if (item.popup)
      if (HMENU__::Item *found = FindItem(item.popup.get(), id, flags, level))
        return found;
  }
  return nullptr;
}

// Every level of a bar knows the window that holds the bar.
void Mirror(HMENU menu) {
  if (!menu || !menu->owner)
    return;
  if (Window *w = FindWindow(menu->owner); w && w->menu)
    MirrorMenuBar(*w);
}

// Marks pop-ups as well, so that Mirror finds the window from any level.
void SetOwner(HMENU menu, HWND owner) {
  menu->owner = owner;
  for (auto &item : menu->items)
    if (item.popup)
      SetOwner(item.popup.get(), owner);
}

} // namespace

namespace platform {

// Replaces an earlier template of the same id. Only the caption pointers are copied, so the
// strings must live until the last load.
void RegisterMenuResource(UINT id, const MenuTemplateItem *items, size_t count) {
  MenuResources()[id].assign(items, items + count);
}

} // namespace platform

HMENU LoadMenuA(HINSTANCE, LPCSTR lpMenuName) {
  if (!IS_INTRESOURCE(lpMenuName))
    return nullptr;
  auto it = MenuResources().find(UINT(reinterpret_cast<uintptr_t>(lpMenuName)));
  if (it == MenuResources().end())
    return nullptr;
  size_t at = 0;
  // Ownership passes to the caller, who ends it with DestroyMenu; the pop-ups stay owned by their
  // items.
  return BuildLevel(it->second, at).release();
}

BOOL DestroyMenu(HMENU hMenu) {
  if (!hMenu)
    return FALSE;
  delete hMenu;
  return TRUE;
}

HMENU GetMenu(HWND hWnd) {
  Window *w = FindWindow(hWnd);
  return w ? w->menu : nullptr;
}

BOOL DrawMenuBar(HWND hWnd) {
  Window *w = FindWindow(hWnd);
  if (!w || !w->menu)
    return FALSE;
  MirrorMenuBar(*w);
  return TRUE;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  HMENU__::Item *item = FindItem(hMenu, uIDCheckItem, uCheck & MF_BYPOSITION);
  if (!item)
    return DWORD(-1);
  DWORD previous = item->checked ? MF_CHECKED : MF_UNCHECKED;
  item->checked = (uCheck & MF_CHECKED) != 0;
  // Check marks live in pop-ups, which show the new state the next time they open.
  Mirror(hMenu);
  return previous;
}

BOOL ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  HMENU__::Item *item = FindItem(hMnu, uPosition, uFlags & MF_BYPOSITION);
  if (!item)
    return FALSE;
  // Check mark and separator are replaced, not merged: leaving out MF_CHECKED clears the mark. An
  // attached pop-up stays.
  item->separator = (uFlags & MF_SEPARATOR) != 0;
  item->checked = (uFlags & MF_CHECKED) != 0;
  item->id = UINT(uIDNewItem);
  item->caption = item->separator ? "" : (lpNewItem ? lpNewItem : "");
  Mirror(hMnu);
  return TRUE;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  HMENU__::Item *item = FindItem(hMenu, uId, uFlags & MF_BYPOSITION);
  if (!item)
    return UINT(-1);
  UINT state = item->checked ? MF_CHECKED : MF_UNCHECKED;
  if (item->separator)
    state |= MF_SEPARATOR;
  if (item->popup)
    state |= MF_POPUP;
  return state;
}

int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  HMENU__::Item *item = FindItem(hMenu, uIDItem, flags & MF_BYPOSITION);
  if (!item)
    return 0;
  // Without a buffer the answer is the full length, terminator not counted.
  if (!lpString || cchMax <= 0)
    return int(item->caption.size());
  // One place is kept for the terminator: "Options" with cchMax 5 gives "Opti" and returns 4.
  size_t n = std::min(item->caption.size(), size_t(cchMax - 1));
  std::memcpy(lpString, item->caption.data(), n);
  lpString[n] = '\0';
  return int(n);
}

int GetMenuItemCount(HMENU hMenu) {
  return hMenu ? int(hMenu->items.size()) : -1;
}

namespace platform::detail {

void AdoptMenu(HMENU menu, HWND owner) {
  SetOwner(menu, owner);
}

} // namespace platform::detail
