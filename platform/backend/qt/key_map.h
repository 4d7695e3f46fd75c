// Windows virtual-key codes for Qt's key events. The code names the key, not the character it
// typed: 'l' and 'L' are both 0x4C, Shift+1 is still 0x31.
#pragma once

#include <Qt>

#include "platform/api/windef.h"

namespace qtbackend {

// 0 when the key has no virtual-key code.
UINT VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey);

// Keys that arrive as system keys: any key while Alt is held, Alt itself, and F10.
bool IsSystemKey(UINT vk, Qt::KeyboardModifiers modifiers);

} // namespace qtbackend
