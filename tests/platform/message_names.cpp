#include "tests/platform/message_names.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

using Names = std::initializer_list<std::pair<unsigned long, const char *>>;

#define NAMED(value) std::pair<unsigned long, const char *>(value, #value)

// Every message the program and the platform send, post or take apart.
constexpr Names kMessages = {
    NAMED(WM_NULL),       NAMED(WM_CREATE),      NAMED(WM_DESTROY),    NAMED(WM_MOVE),
    NAMED(WM_SIZE),       NAMED(WM_ACTIVATE),    NAMED(WM_SETFOCUS),   NAMED(WM_KILLFOCUS),
    NAMED(WM_ENABLE),     NAMED(WM_SETTEXT),     NAMED(WM_GETTEXT),    NAMED(WM_GETTEXTLENGTH),
    NAMED(WM_PAINT),      NAMED(WM_CLOSE),       NAMED(WM_QUIT),       NAMED(WM_ERASEBKGND),
    NAMED(WM_ENDSESSION), NAMED(WM_SHOWWINDOW),  NAMED(WM_SETICON),    NAMED(WM_NCCREATE),
    NAMED(WM_NCDESTROY),  NAMED(WM_KEYDOWN),     NAMED(WM_KEYUP),      NAMED(WM_CHAR),
    NAMED(WM_SYSKEYDOWN), NAMED(WM_SYSKEYUP),    NAMED(WM_INITDIALOG), NAMED(WM_COMMAND),
    NAMED(WM_SYSCOMMAND), NAMED(WM_TIMER),       NAMED(WM_MOUSEMOVE),  NAMED(WM_LBUTTONDOWN),
    NAMED(WM_LBUTTONUP),  NAMED(WM_RBUTTONDOWN), NAMED(WM_RBUTTONUP),  NAMED(WM_MBUTTONDOWN),
    NAMED(WM_MBUTTONUP),  NAMED(WM_USER),
};

constexpr Names kSystemCommands = {
    NAMED(SC_SIZE),  NAMED(SC_MOVE),    NAMED(SC_MINIMIZE), NAMED(SC_MAXIMIZE),
    NAMED(SC_CLOSE), NAMED(SC_KEYMENU), NAMED(SC_RESTORE),  NAMED(SC_SCREENSAVE),
};

constexpr Names kActivations = {NAMED(WA_INACTIVE), NAMED(WA_ACTIVE), NAMED(WA_CLICKACTIVE)};

constexpr Names kSizeTypes = {NAMED(SIZE_RESTORED), NAMED(SIZE_MINIMIZED), NAMED(SIZE_MAXIMIZED)};

#undef NAMED

const char *Find(const Names &names, unsigned long value) {
  for (const auto &[v, name] : names)
    if (v == value)
      return name;
  return nullptr;
}

} // namespace

std::string MessageName(UINT message) {
  if (const char *name = Find(kMessages, message))
    return name;
  if (message > WM_USER && message < 0x8000)
    return "WM_USER+" + std::to_string(message - WM_USER);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", message);
  return hex;
}

std::string ParameterText(UINT message, WPARAM wParam) {
  const char *name = nullptr;
  switch (message) {
  case WM_SYSCOMMAND:
    name = Find(kSystemCommands, wParam & 0xFFF0); // the low four bits are the system's own
    break;
  case WM_ACTIVATE:
    name = Find(kActivations, wParam & 0xFFFF);
    break;
  case WM_SIZE:
    name = Find(kSizeTypes, wParam);
    break;
  case WM_KEYDOWN:
  case WM_KEYUP:
  case WM_SYSKEYDOWN:
  case WM_SYSKEYUP:
  case WM_CHAR:
    // Letters and digits are their own key codes.
    if ((wParam >= '0' && wParam <= '9') || (wParam >= 'A' && wParam <= 'Z') ||
        (message == WM_CHAR && wParam >= 'a' && wParam <= 'z'))
      return std::string("'") + char(wParam) + "'";
    break;
  default:
    break;
  }
  return name ? name : std::to_string(wParam);
}
