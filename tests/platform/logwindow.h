// A bare window whose procedure logs the messages it receives, for comparing with a table of
// the expected sequence.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/api/windows.h"

// Sent: called into the procedure directly (SendMessage, or the platform on the caller's
// behalf). Posted: taken from the queue by the test's pump: posts, input, paints and timers.
enum class Delivery { Sent, Posted };

struct LoggedMessage {
  Delivery how;
  UINT message;
  WPARAM wParam;
  bool operator==(const LoggedMessage &o) const {
    return how == o.how && message == o.message && wParam == o.wParam;
  }
};

inline LoggedMessage Sent(UINT message, WPARAM wParam = 0) {
  return {Delivery::Sent, message, wParam};
}
inline LoggedMessage Posted(UINT message, WPARAM wParam = 0) {
  return {Delivery::Posted, message, wParam};
}

using MessageSequence = std::vector<LoggedMessage>;

// One after the other.
MessageSequence operator+(MessageSequence first, const MessageSequence &then);

// The log window's paint: it validates, and the erase that asks for comes inside it.
extern const MessageSequence kErasingPaint;

MessageSequence &MessageLog();
// "posted WM_TIMER(1)"; a sequence as its messages one after the other.
std::string Describe(const LoggedMessage &m);
std::string Describe(const MessageSequence &log);
void PrintTo(const LoggedMessage &m, std::ostream *out);

// Whether the log holds exactly the expected messages; if not, the first difference
// ("message 3 of 4: expected posted WM_TIMER(1), got sent WM_PAINT(0)") and both sequences.
::testing::AssertionResult LogIs(const MessageSequence &expected);

// Creates a visible pop-up window of the given client size whose messages are logged (paints
// validate; everything else takes the default processing). The log starts empty after it.
HWND CreateLogWindow(int width, int height, DWORD style = WS_POPUP | WS_VISIBLE);
