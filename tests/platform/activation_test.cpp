// Activation as the window system's focus and clicks make it: which window hears WM_ACTIVATE,
// in which order and with which state, whatever order the window system reports things in.
#include <string>
#include <vector>

#include "tests/support/headless_fixture.h"

namespace {

enum class Fact { FocusIn, FocusOut, ButtonDown };
enum Name { A, B, BChild, kWindows };
const char *const kNames[] = {"A", "B", "BChild"};

std::vector<std::string> &Log() {
  static std::vector<std::string> log;
  return log;
}

HWND g_windows[kWindows] = {};

std::string NameOf(HWND hwnd) {
  for (int i = 0; i < kWindows; ++i)
    if (g_windows[i] == hwnd)
      return kNames[i];
  return "?";
}

LRESULT CALLBACK_ActivationLog(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static const char *const kStates[] = {"inactive", "active", "clickactive"};
  if (message == WM_ACTIVATE && wParam <= 2)
    Log().push_back(NameOf(hwnd) + ":" + kStates[wParam]);
  else if (message == WM_LBUTTONDOWN)
    Log().push_back(NameOf(hwnd) + ":button");
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct Step {
  Fact fact;
  Name window;
};
// Facts the window system reports in one go; the batches of a case come one after the other.
using Batch = std::vector<Step>;

struct Case {
  const char *name;
  std::vector<Batch> batches;
  std::string expected; // the log, entries separated by spaces
  bool bDisabled = false;
  friend void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }
};

class ActivationTest : public HeadlessTest, public ::testing::WithParamInterface<Case> {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &CALLBACK_ActivationLog;
    wc.lpszClassName = "ActivationLog";
    RegisterClassA(&wc);
    windows_[A] = Make(WS_OVERLAPPEDWINDOW, nullptr);
    windows_[B] = Make(WS_OVERLAPPEDWINDOW, nullptr);
    windows_[BChild] = Make(WS_CHILD, windows_[B]);
    SetActiveWindow(windows_[A]);
    Pump();
    Log().clear();
  }

  HWND Make(DWORD style, HWND parent) {
    return CreateWindowExA(0, "ActivationLog", "", style | WS_VISIBLE, 0, 0, 40, 30, parent,
                           nullptr, nullptr, nullptr);
  }

  void Report(const Step &step) {
    HWND h = windows_[step.window];
    switch (step.fact) {
    case Fact::FocusIn:
      screen().FocusIn(h);
      break;
    case Fact::FocusOut:
      screen().FocusOut(h);
      break;
    case Fact::ButtonDown:
      screen().ButtonDown(h, 0, 5, 5);
      break;
    }
  }

  HWND (&windows_)[kWindows] = g_windows;
};

std::string Joined(const std::vector<std::string> &log) {
  std::string out;
  for (const std::string &entry : log)
    out += (out.empty() ? "" : " ") + entry;
  return out;
}

TEST_P(ActivationTest, GivesTheMessagesInTheirOrder) {
  const Case &c = GetParam();
  if (c.bDisabled)
    EnableWindow(windows_[B], FALSE);
  for (const Batch &batch : c.batches) {
    for (const Step &step : batch)
      Report(step);
    Pump();
  }
  EXPECT_EQ(Joined(Log()), c.expected);
}

using F = Fact;
INSTANTIATE_TEST_SUITE_P(
    Sequences, ActivationTest,
    ::testing::Values(
        // Qt tells of the new window before the old one lets go; the old one hears first.
        Case{"FocusMovesNewFirst", {{{F::FocusIn, B}, {F::FocusOut, A}}}, "A:inactive B:active"},
        Case{"FocusMovesOldFirst", {{{F::FocusOut, A}, {F::FocusIn, B}}}, "A:inactive B:active"},
        Case{"FocusMovesInTwoGoes", {{{F::FocusIn, B}}, {{F::FocusOut, A}}}, "A:inactive B:active"},
        // A click on an inactive window activates it by the click, before the click itself,
        // whether the window system reports the click before its focus change or after it.
        Case{"ClickThenFocus",
             {{{F::ButtonDown, B}, {F::FocusIn, B}, {F::FocusOut, A}}},
             "A:inactive B:clickactive B:button"},
        Case{"FocusThenClick",
             {{{F::FocusIn, B}, {F::ButtonDown, B}, {F::FocusOut, A}}},
             "A:inactive B:clickactive B:button"},
        Case{
            "ClickWithoutFocusChange", {{{F::ButtonDown, B}}}, "A:inactive B:clickactive B:button"},
        Case{"ClickOnAChildActivatesItsWindow",
             {{{F::ButtonDown, BChild}, {F::FocusIn, B}}},
             "A:inactive B:clickactive BChild:button"},
        Case{"FocusThenClickOnTheChild",
             {{{F::FocusIn, B}, {F::ButtonDown, BChild}}},
             "A:inactive B:clickactive BChild:button"},
        // A click that comes only after the focus change had been told did not activate.
        Case{"ClickInALaterGo",
             {{{F::FocusIn, B}}, {{F::ButtonDown, B}}},
             "A:inactive B:active B:button"},
        Case{"ClickOnTheActiveWindow", {{{F::ButtonDown, A}}}, "A:button"},
        Case{"ClickOnAnotherWindowAfterTheFocus",
             {{{F::FocusIn, B}, {F::ButtonDown, A}}},
             "A:inactive B:active B:inactive A:clickactive A:button"},
        // Focus leaving for another program and coming back.
        Case{"FocusLeavesAndComesBack",
             {{{F::FocusOut, A}}, {{F::FocusIn, A}}},
             "A:inactive A:active"},
        Case{"FocusToldTwice", {{{F::FocusIn, A}, {F::FocusIn, A}}}, ""},
        Case{"FocusOutOfAnInactiveWindow", {{{F::FocusOut, B}}}, ""},
        // A disabled window (an owner behind its modal dialog) takes no click, nor activation
        // by one.
        Case{"ClickOnADisabledWindow", {{{F::ButtonDown, B}}}, "", true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
