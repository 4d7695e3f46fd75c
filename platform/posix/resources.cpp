// The program's resource tables, registered with the platform when the program starts: what a
// Windows build finds in its executable's resources, the Linux build finds here.
#include <deque>
#include <vector>

#include "platform/api/menus.h"
#include "platform/api/resources.h"
#include "platform/wintypes/dialog_template.h"
#include "res/restables.h"

namespace {

void RegisterMenus() {
  for (const ResMenu &menu : ResMenus()) {
    std::vector<platform::MenuTemplateItem> items;
    for (const ResMenuItem &item : menu.items)
      items.push_back({item.uFlags, item.uId, item.pszText});
    platform::RegisterMenuResource(menu.uId, items.data(), items.size());
  }
}

void RegisterDialogs() {
  // A registered template points at its controls: they live as long as the program.
  static std::deque<std::vector<platform::DialogControlTemplate>> controls;
  for (const ResDialog &dialog : ResDialogs()) {
    std::vector<platform::DialogControlTemplate> &list = controls.emplace_back();
    for (const ResDialogControl &c : dialog.controls)
      list.push_back({c.pszClass, c.nId, c.pszText, c.x, c.y, c.cx, c.cy, c.dwStyle});
    platform::RegisterDialogResource(
        dialog.uId, platform::DialogTemplate{dialog.dwStyle, dialog.pszCaption, dialog.x, dialog.y,
                                             dialog.cx, dialog.cy, dialog.pszFont,
                                             dialog.wPointSize, list.data(), list.size()});
  }
}

void RegisterStrings() {
  for (const ResString &string : ResStrings())
    platform::RegisterStringResource(string.uId, string.pszText);
}

void RegisterIcons() {
  for (const ResIcon &icon : ResIcons())
    for (int iSide : icon.sides)
      platform::RegisterIconDrawer(icon.uId, iSide, icon.pfnDraw);
}

const platform::ResourceRegistrar kResources([] {
  RegisterMenus();
  RegisterDialogs();
  RegisterStrings();
  RegisterIcons();
});

} // namespace
