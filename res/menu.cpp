// The main window's menu bar.
#include "res/commandids.h"
#include "res/restables.h"

namespace {

// Builds the main menu as one flat list whose nesting comes from the flags alone: MF_POPUP opens a
// level and MF_END closes the one it stands in. So MF_END on E&xit returns to the bar, where &New
// follows, and &Help carries both flags, being the bar's last item with a level of its own.
const ResMenuItem kMainMenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, ID_FILE_LOAD, "L&oad Settings..."},
    {0, ID_FILE_SAVE, "&Save Settings..."},
    {MF_SEPARATOR, 0, ""},
    {MF_END, ID_EXIT, "E&xit"},
    {0, ID_NEW, "&New"},
    {0, ID_STOP, "&Stop"},
    {MF_POPUP, 0, "&Display"},
    {0, ID_DELAY, "&Hold Time..."},
    {0, ID_TRAILS, "&Trails On/Off"},
    {MF_CHECKED | MF_END, ID_BORDER, "&Border"},
    {MF_POPUP, 0, "F&ans"},
    {MF_CHECKED, ID_FANS_LEFT, "L&eft Fan On/Off"},
    {MF_CHECKED, ID_FANS_RIGHT, "R&ight Fan On/Off "},
    {MF_SEPARATOR, 0, ""},
    {0, ID_FANS_LEFT_RANGE, "Le&ft Fan Blow Range..."},
    {MF_END, ID_FANS_RIGHT_RANGE, "Rig&ht Fan Blow Range..."},
    {0, ID_BALLS, "&Balls"},
    {0, ID_COLOUR, "&Colour"},
    {0, ID_GRAVITY, "&Gravity"},
    {0, ID_AUTO, "A&uto"},
    {0, ID_DEFAULTS, "D&efaults"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_END, ID_ABOUT, "&About Ravelon..."},
};

constexpr ResMenu kMenus[] = {{IDR_MAINFRAME, kMainMenu}};

} // namespace

// The span points into a constant table, so it stays valid for the whole run.
std::span<const ResMenu> ResMenus() {
  return kMenus;
}
