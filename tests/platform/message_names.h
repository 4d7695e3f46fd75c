// The names of the window messages and of the parameters that name something, for test logs
// and their failure texts.
#pragma once

#include <string>

#include "platform/api/windows.h"

// WM_PAINT, WM_USER+3; a message without a name in hex (0x0401 as WM_USER+1, 0x7FFF as 0x7FFF).
std::string MessageName(UINT message);

// The message's first parameter as its name where it has one (SC_CLOSE, WA_ACTIVE,
// SIZE_RESTORED, a key's letter), otherwise as a number.
std::string ParameterText(UINT message, WPARAM wParam);
