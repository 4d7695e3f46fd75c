#include "platform/backend/wayland/evdev_keys.h"

#include <linux/input-event-codes.h>

#include "platform/wintypes/winconst.h"

namespace waylandbackend {
namespace {

// The rows of letters as they lie on the keyboard, in evdev's order.
constexpr char kTopRow[] = "QWERTYUIOP"; // KEY_Q .. KEY_P
constexpr char kHomeRow[] = "ASDFGHJKL"; // KEY_A .. KEY_L
constexpr char kLowRow[] = "ZXCVBNM";    // KEY_Z .. KEY_M

struct KeyPair {
  uint32_t code;
  UINT vk;
};

constexpr KeyPair kNamedKeys[] = {
    {KEY_ESC, VK_ESCAPE},
    {KEY_MINUS, VK_OEM_MINUS},
    {KEY_EQUAL, VK_OEM_PLUS},
    {KEY_BACKSPACE, VK_BACK},
    {KEY_TAB, VK_TAB},
    {KEY_LEFTBRACE, VK_OEM_4},
    {KEY_RIGHTBRACE, VK_OEM_6},
    {KEY_ENTER, VK_RETURN},
    {KEY_LEFTCTRL, VK_CONTROL},
    {KEY_SEMICOLON, VK_OEM_1},
    {KEY_APOSTROPHE, VK_OEM_7},
    {KEY_GRAVE, VK_OEM_3},
    {KEY_LEFTSHIFT, VK_SHIFT},
    {KEY_BACKSLASH, VK_OEM_5},
    {KEY_COMMA, VK_OEM_COMMA},
    {KEY_DOT, VK_OEM_PERIOD},
    {KEY_SLASH, VK_OEM_2},
    {KEY_RIGHTSHIFT, VK_SHIFT},
    {KEY_KPASTERISK, VK_MULTIPLY},
    {KEY_LEFTALT, VK_MENU},
    {KEY_SPACE, VK_SPACE},
    {KEY_CAPSLOCK, VK_CAPITAL},
    {KEY_NUMLOCK, VK_NUMLOCK},
    {KEY_SCROLLLOCK, VK_SCROLL},
    {KEY_KPMINUS, VK_SUBTRACT},
    {KEY_KPPLUS, VK_ADD},
    {KEY_KPDOT, VK_DECIMAL},
    {KEY_KPENTER, VK_RETURN},
    {KEY_RIGHTCTRL, VK_CONTROL},
    {KEY_KPSLASH, VK_DIVIDE},
    {KEY_SYSRQ, VK_SNAPSHOT},
    {KEY_RIGHTALT, VK_MENU},
    {KEY_HOME, VK_HOME},
    {KEY_UP, VK_UP},
    {KEY_PAGEUP, VK_PRIOR},
    {KEY_LEFT, VK_LEFT},
    {KEY_RIGHT, VK_RIGHT},
    {KEY_END, VK_END},
    {KEY_DOWN, VK_DOWN},
    {KEY_PAGEDOWN, VK_NEXT},
    {KEY_INSERT, VK_INSERT},
    {KEY_DELETE, VK_DELETE},
    {KEY_PAUSE, VK_PAUSE},
    {KEY_LEFTMETA, VK_LWIN},
    {KEY_RIGHTMETA, VK_RWIN},
    {KEY_COMPOSE, VK_APPS},
    {KEY_F11, VK_F1 + 10},
    {KEY_F12, VK_F12},
};

// The keypad's digits, in evdev's order 7 8 9 / 4 5 6 / 1 2 3 / 0.
constexpr uint32_t kKeypadDigits[10] = {KEY_KP0, KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4,
                                        KEY_KP5, KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9};

} // namespace

UINT VirtualKeyForEvdev(uint32_t code) {
  if (code >= KEY_1 && code <= KEY_9)
    return '1' + (code - KEY_1);
  if (code == KEY_0)
    return '0';
  if (code >= KEY_Q && code < KEY_Q + sizeof kTopRow - 1)
    return UINT(kTopRow[code - KEY_Q]);
  if (code >= KEY_A && code < KEY_A + sizeof kHomeRow - 1)
    return UINT(kHomeRow[code - KEY_A]);
  if (code >= KEY_Z && code < KEY_Z + sizeof kLowRow - 1)
    return UINT(kLowRow[code - KEY_Z]);
  if (code >= KEY_F1 && code <= KEY_F10)
    return VK_F1 + (code - KEY_F1);
  for (UINT digit = 0; digit < 10; ++digit)
    if (kKeypadDigits[digit] == code)
      return VK_NUMPAD0 + digit;
  for (const KeyPair &pair : kNamedKeys)
    if (pair.code == code)
      return pair.vk;
  return kUnnamedKey;
}

bool IsAltKey(uint32_t code) {
  return code == KEY_LEFTALT || code == KEY_RIGHTALT;
}

bool IsSystemKey(UINT vk, bool altHeld) {
  return altHeld || vk == VK_MENU || vk == VK_F10;
}

} // namespace waylandbackend
