// Keys as the compositor names them (Linux evdev codes) turned into virtual-key codes. The
// saver needs no keyboard layout: any key ends it, so a key is named by where it sits on a US
// keyboard, and one without a counterpart still arrives, as kUnnamedKey.
#pragma once

#include <cstdint>

#include "platform/wintypes/windef.h"

namespace waylandbackend {

inline constexpr UINT kUnnamedKey = 0xFF;

UINT VirtualKeyForEvdev(uint32_t code);

// Left or right Alt: with one held, keys arrive as system keys.
bool IsAltKey(uint32_t code);

// Keys that arrive as system keys: any key while Alt is held, Alt itself, and F10.
bool IsSystemKey(UINT vk, bool altHeld);

} // namespace waylandbackend
