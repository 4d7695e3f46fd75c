// Qt's keys as virtual-key codes: media, browser and launcher keys have theirs, and a key
// without one still gets a code, so that it is reported at all.
#include <gtest/gtest.h>

#include "platform/backend/qt/key_map.h"
#include "platform/wintypes/winconst.h"

namespace {

// One row of the table: the three inputs of VirtualKeyFor and the code expected back. Rows are
// filled in by position, so fields must keep the order the rows use.
struct KeyCodeCase {
  const char *what;
  // An int and not Qt::Key, as rows also pass plain numbers: 0 for no key, and 0x41B, the code
  // point of a Cyrillic letter, which Qt reports as the key itself.
  int key;
  // Qt has one Key_5 for the digit row and the keypad; KeypadModifier marks the second, whose row
  // expects VK_NUMPAD0 + 5.
  Qt::KeyboardModifiers modifiers;
  // Where a row passes 0 here, the expected code has to come from the Qt key and modifiers alone.
  quint32 keysym; // the native virtual key: an X11 keysym
  UINT vk;
};

// The two rows for the L key belong together. The keysym 'l' is 0x6C and the code wanted is 0x4C,
// the capital's. In the Cyrillic row the Qt key 0x41B names no Latin letter, so only the keysym
// can lead to 0x4C. F24 and F25 sit on either side of the last function key that has a virtual-key
// code.
const KeyCodeCase kKeyCodes[] = {
    {"XF86AudioMute", Qt::Key_VolumeMute, Qt::NoModifier, 0x1008FF12, VK_VOLUME_MUTE},
    {"XF86AudioLowerVolume", Qt::Key_VolumeDown, Qt::NoModifier, 0x1008FF11, VK_VOLUME_DOWN},
    {"XF86AudioRaiseVolume", Qt::Key_VolumeUp, Qt::NoModifier, 0x1008FF13, VK_VOLUME_UP},
    {"XF86AudioNext", Qt::Key_MediaNext, Qt::NoModifier, 0x1008FF17, VK_MEDIA_NEXT_TRACK},
    {"XF86AudioPrev", Qt::Key_MediaPrevious, Qt::NoModifier, 0x1008FF16, VK_MEDIA_PREV_TRACK},
    {"XF86AudioStop", Qt::Key_MediaStop, Qt::NoModifier, 0x1008FF15, VK_MEDIA_STOP},
    {"XF86AudioPlay", Qt::Key_MediaPlay, Qt::NoModifier, 0x1008FF14, VK_MEDIA_PLAY_PAUSE},
    {"XF86AudioPause", Qt::Key_MediaPause, Qt::NoModifier, 0x1008FF31, VK_MEDIA_PLAY_PAUSE},
    {"play/pause", Qt::Key_MediaTogglePlayPause, Qt::NoModifier, 0, VK_MEDIA_PLAY_PAUSE},
    {"XF86Mail", Qt::Key_LaunchMail, Qt::NoModifier, 0x1008FF19, VK_LAUNCH_MAIL},
    {"XF86AudioMedia", Qt::Key_LaunchMedia, Qt::NoModifier, 0x1008FF32, VK_LAUNCH_MEDIA_SELECT},
    {"XF86MyComputer", Qt::Key_Launch0, Qt::NoModifier, 0x1008FF33, VK_LAUNCH_APP1},
    {"XF86Calculator", Qt::Key_Launch1, Qt::NoModifier, 0x1008FF1D, VK_LAUNCH_APP2},
    {"calculator by its own name", Qt::Key_Calculator, Qt::NoModifier, 0, VK_LAUNCH_APP2},
    {"XF86Back", Qt::Key_Back, Qt::NoModifier, 0x1008FF26, VK_BROWSER_BACK},
    {"XF86Forward", Qt::Key_Forward, Qt::NoModifier, 0x1008FF27, VK_BROWSER_FORWARD},
    {"XF86Refresh", Qt::Key_Refresh, Qt::NoModifier, 0x1008FF29, VK_BROWSER_REFRESH},
    {"XF86Stop", Qt::Key_Stop, Qt::NoModifier, 0x1008FF28, VK_BROWSER_STOP},
    {"XF86Search", Qt::Key_Search, Qt::NoModifier, 0x1008FF1B, VK_BROWSER_SEARCH},
    {"XF86Favorites", Qt::Key_Favorites, Qt::NoModifier, 0x1008FF30, VK_BROWSER_FAVORITES},
    {"XF86HomePage", Qt::Key_HomePage, Qt::NoModifier, 0x1008FF18, VK_BROWSER_HOME},
    {"XF86Sleep", Qt::Key_Sleep, Qt::NoModifier, 0x1008FF2F, VK_SLEEP},
    {"Help", Qt::Key_Help, Qt::NoModifier, 0xFF6A, VK_HELP},
    // Keys with no code of their own.
    {"XF86Launch5", Qt::Key_Launch7, Qt::NoModifier, 0x1008FF86, qtbackend::kUnnamedKey},
    {"XF86MonBrightnessUp", Qt::Key_MonBrightnessUp, Qt::NoModifier, 0x1008FF02,
     qtbackend::kUnnamedKey},
    {"a-umlaut", Qt::Key_Adiaeresis, Qt::NoModifier, 0xE4, qtbackend::kUnnamedKey},
    {"F25", Qt::Key_F25, Qt::NoModifier, 0xFFD6, qtbackend::kUnnamedKey},
    {"a key Qt does not know", Qt::Key_unknown, Qt::NoModifier, 0, qtbackend::kUnnamedKey},
    {"no key at all", 0, Qt::NoModifier, 0, qtbackend::kUnnamedKey},
    // Named keys keep their codes, and a Latin keysym still wins over the fallback.
    {"l", Qt::Key_L, Qt::NoModifier, 'l', 0x4C},
    {"Cyrillic el on the L key", 0x41B, Qt::NoModifier, 'l', 0x4C},
    {"F24", Qt::Key_F24, Qt::NoModifier, 0xFFD5, VK_F24},
    {"keypad 5", Qt::Key_5, Qt::KeypadModifier, 0xFFB5, VK_NUMPAD0 + 5},
};

TEST(KeyMap, EveryKeyHasAVirtualKeyCode) {
  for (const KeyCodeCase &c : kKeyCodes) {
    SCOPED_TRACE(c.what);
    // EXPECT lets the loop go on after a wrong row, so one run reports every bad row, each named
    // by its trace.
    EXPECT_EQ(qtbackend::VirtualKeyFor(c.key, c.modifiers, c.keysym), c.vk);
  }
}

// Zero is ruled out because it would read as no key. The listed codes are cast to UINT since a
// braced list in a range-for needs a single element type.
TEST(KeyMap, TheFallbackCodeIsNoKeysOwn) {
  EXPECT_NE(qtbackend::kUnnamedKey, 0u);
  for (const UINT own : {UINT('L'), UINT('R'), UINT(VK_F10), UINT(VK_MENU), UINT(VK_ESCAPE)})
    EXPECT_NE(qtbackend::kUnnamedKey, own);
}

} // namespace
