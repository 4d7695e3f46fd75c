// Keys from the compositor as the program hears them.
#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include "platform/backend/wayland/evdev_keys.h"
#include "platform/wintypes/winconst.h"

namespace waylandbackend {
namespace {

TEST(EvdevKeys, NamedByTheirPlaceOnAUsKeyboard) {
  const struct {
    uint32_t code;
    UINT vk;
  } cases[] = {
      {KEY_Q, 'Q'},
      {KEY_P, 'P'},
      {KEY_A, 'A'},
      {KEY_L, 'L'},
      {KEY_Z, 'Z'},
      {KEY_M, 'M'},
      {KEY_1, '1'},
      {KEY_9, '9'},
      {KEY_0, '0'},
      {KEY_ESC, VK_ESCAPE},
      {KEY_ENTER, VK_RETURN},
      {KEY_SPACE, VK_SPACE},
      {KEY_F1, VK_F1},
      {KEY_F10, VK_F10},
      {KEY_F12, VK_F12},
      {KEY_KP0, VK_NUMPAD0},
      {KEY_KP9, VK_NUMPAD0 + 9},
      {KEY_LEFTALT, VK_MENU},
      {KEY_RIGHTCTRL, VK_CONTROL},
      {KEY_LEFT, VK_LEFT},
      {KEY_COMMA, VK_OEM_COMMA},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VirtualKeyForEvdev(c.code), c.vk) << "evdev code " << c.code;
}

// A key with no virtual key still arrives: any key ends the saver.
TEST(EvdevKeys, UnknownKeysStillArrive) {
  EXPECT_EQ(VirtualKeyForEvdev(KEY_PROG1), kUnnamedKey);
  EXPECT_EQ(VirtualKeyForEvdev(0xFFFF), kUnnamedKey);
}

TEST(EvdevKeys, SystemKeys) {
  EXPECT_TRUE(IsAltKey(KEY_LEFTALT));
  EXPECT_TRUE(IsAltKey(KEY_RIGHTALT));
  EXPECT_FALSE(IsAltKey(KEY_LEFTCTRL));
  EXPECT_TRUE(IsSystemKey(VK_F10, false));
  EXPECT_TRUE(IsSystemKey(VK_MENU, false));
  EXPECT_TRUE(IsSystemKey('A', true));
  EXPECT_FALSE(IsSystemKey('A', false));
}

} // namespace
} // namespace waylandbackend
