#include "tests/platform/logwindow.h"

#include "tests/platform/message_names.h"
#include "tests/support/headless_fixture.h"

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
  const Delivery how =
      ClaimDispatchedMessage(hwnd, message, wParam, lParam) ? Delivery::Posted : Delivery::Sent;
  if (Logged(message))
    MessageLog().push_back({how, message, message == WM_ERASEBKGND ? 0 : wParam});
  if (message == WM_ERASEBKGND)
    return 1;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

const MessageSequence kErasingPaint = {Posted(WM_PAINT), Sent(WM_ERASEBKGND)};

MessageSequence operator+(MessageSequence first, const MessageSequence &then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

MessageSequence &MessageLog() {
  static MessageSequence log;
  return log;
}

std::string Describe(const LoggedMessage &m) {
  return std::string(m.how == Delivery::Posted ? "posted " : "sent ") + MessageName(m.message) +
         "(" + ParameterText(m.message, m.wParam) + ")";
}

std::string Describe(const MessageSequence &log) {
  std::string out;
  for (const auto &m : log)
    out += (out.empty() ? "" : ", ") + Describe(m);
  return out.empty() ? "(none)" : out;
}

void PrintTo(const LoggedMessage &m, std::ostream *out) {
  *out << Describe(m);
}

::testing::AssertionResult LogIs(const MessageSequence &expected) {
  const MessageSequence &got = MessageLog();
  if (got == expected)
    return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at])
    ++at;
  const std::string wanted = at < expected.size() ? Describe(expected[at]) : "nothing more";
  const std::string seen = at < got.size() ? Describe(got[at]) : "nothing more";
  return ::testing::AssertionFailure()
         << "message " << at + 1 << " of " << expected.size() << ": expected " << wanted << ", got "
         << seen << "\n  expected: " << Describe(expected) << "\n  got:      " << Describe(got);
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
