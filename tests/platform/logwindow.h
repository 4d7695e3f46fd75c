// A bare window whose procedure logs the messages it receives, for comparing with a table of
// the expected sequence.
#pragma once

#include <string>
#include <vector>

#include "platform/api/windows.h"

struct LoggedMessage {
  UINT message;
  WPARAM wParam;
  bool operator==(const LoggedMessage &o) const {
    return message == o.message && wParam == o.wParam;
  }
};

std::vector<LoggedMessage> &MessageLog();
std::string Describe(const std::vector<LoggedMessage> &log);

// Creates a visible pop-up window of the given client size whose messages are logged (paints
// validate; everything else takes the default processing). The log starts empty after it.
HWND CreateLogWindow(int width, int height, DWORD style = WS_POPUP | WS_VISIBLE);
