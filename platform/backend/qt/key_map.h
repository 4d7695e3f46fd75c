// Windows virtual-key codes for Qt's key events. The code names the key, not the character it
// typed: 'l' and 'L' are both 0x4C, Shift+1 is still 0x31.
#pragma once

#include <Qt>

#include "platform/wintypes/windef.h"

namespace qtbackend {

// The code of a key that has none of its own, as Windows reports such keys: not 0, so that the
// key still arrives (any key ends the saver), and no key's code, L and R least of all.
inline constexpr UINT kUnnamedKey = 0xFF;

// Every key has a code: its own, or kUnnamedKey.
UINT VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey);

// Keys that arrive as system keys: any key while Alt is held, Alt itself, and F10.
bool IsSystemKey(UINT vk, Qt::KeyboardModifiers modifiers);

} // namespace qtbackend
