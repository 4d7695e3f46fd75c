// Menu 128: the main window's menu bar.
#include "platform/api/menus.h"
#include "platform/api/resources.h"
#include "platform/api/winconst.h"

namespace {

using platform::MenuTemplateItem;

const MenuTemplateItem kMainMenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, 51697, "L&oad Settings..."},
    {0, 51696, "&Save Settings..."},
    {MF_SEPARATOR, 0, ""},
    {MF_END, 51684, "E&xit"},
    {0, 51690, "&New"},
    {0, 51691, "&Stop"},
    {MF_POPUP, 0, "&Display"},
    {0, 51693, "&Hold Time..."},
    {0, 51701, "&Trails On/Off"},
    {MF_CHECKED | MF_END, 12345, "&Border"},
    {MF_POPUP, 0, "F&ans"},
    {MF_CHECKED, 51687, "L&eft Fan On/Off"},
    {MF_CHECKED, 51688, "R&ight Fan On/Off "},
    {MF_SEPARATOR, 0, ""},
    {0, 51699, "Le&ft Fan Blow Range..."},
    {MF_END, 51698, "Rig&ht Fan Blow Range..."},
    {0, 51682, "&Balls"},
    {0, 51685, "&Colour"},
    {0, 51689, "&Gravity"},
    {0, 51695, "A&uto"},
    {0, 51694, "D&efaults"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_END, 51686, "&About Ravelon..."},
};

const platform::ResourceRegistrar kMenus([] {
  platform::RegisterMenuResource(128, kMainMenu, sizeof kMainMenu / sizeof kMainMenu[0]);
});

} // namespace
