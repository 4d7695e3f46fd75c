// The X11 window a screen-saver host gives us to draw in: its id as the host writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace saver {

// A window id written as the hosts write it: hexadecimal with a 0x or 0X prefix (XScreenSaver)
// or decimal (xsecurelock). The whole text must be the number: no sign, no blanks, nothing after
// it. Zero names no window, and a value past 32 bits cannot be an X id; both give nullopt.
std::optional<uint32_t> ParseWindowId(std::string_view text);

} // namespace saver
