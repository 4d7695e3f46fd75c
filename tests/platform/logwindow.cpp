/*
 * Makes windows that note their messages in one log shared by all of them, and turns such a log
 * into text for comparing. The window procedure appends each message before it handles it, so a
 * message sent during another one stands after it. Creating a window empties the log, including
 * entries of earlier windows.
 */
#include "tests/platform/logwindow.h"

#include <cstdio>

namespace {

// Leaves out the messages that frame a window's life, so expected sequences start at WM_CREATE and
// end at WM_DESTROY.
bool Logged(UINT message) {
  switch (message) {
  case WM_NCCREATE:
  case WM_NCDESTROY:
    return false;
  default:
    return true;
  }
}

LRESULT CALLBACK_LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The parameter of an erase is a context handle, which can't be predicted, so 0 is logged.
  if (Logged(message))
    MessageLog().push_back({message, message == WM_ERASEBKGND ? 0 : wParam});
  // Reports the background as erased without drawing.
  if (message == WM_ERASEBKGND)
    return 1;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

std::vector<LoggedMessage> &MessageLog() {
  static std::vector<LoggedMessage> log;
  return log;
}

std::string Describe(const std::vector<LoggedMessage> &log) {
  std::string out;
  char item[48];
  for (const auto &m : log) {
    // The longest item needs 33 bytes: a space, "0x", 8 hex digits, '/', 20 decimal digits and the
    // zero.
    std::snprintf(item, sizeof item, "%s0x%04X/%lu", out.empty() ? "" : " ", m.message,
                  static_cast<unsigned long>(m.wParam));
    out += item;
  }
  return out;
}

HWND CreateLogWindow(int width, int height, DWORD style) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &CALLBACK_LogProc;
  wc.lpszClassName = "LogWindow";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "LogWindow", "log", style, 0, 0, width, height, nullptr, nullptr,
                           nullptr, nullptr);
  MessageLog().clear();
  return h;
}
