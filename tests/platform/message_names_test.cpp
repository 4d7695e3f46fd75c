// The names the message log prints: a name where the message has one, hex where it has none.
#include <gtest/gtest.h>

#include "tests/platform/message_names.h"

namespace {

struct NameCase {
  UINT message;
  WPARAM wParam;
  const char *text; // name(parameter)
};

TEST(MessageNames, NameTheMessageAndAParameterThatNamesSomething) {
  const NameCase cases[] = {
      {WM_PAINT, 0, "WM_PAINT(0)"},
      {WM_TIMER, 12, "WM_TIMER(12)"},
      {WM_SYSCOMMAND, SC_CLOSE, "WM_SYSCOMMAND(SC_CLOSE)"},
      {WM_SYSCOMMAND, SC_KEYMENU | 2, "WM_SYSCOMMAND(SC_KEYMENU)"},
      {WM_ACTIVATE, WA_CLICKACTIVE, "WM_ACTIVATE(WA_CLICKACTIVE)"},
      {WM_SIZE, SIZE_MAXIMIZED, "WM_SIZE(SIZE_MAXIMIZED)"},
      {WM_KEYDOWN, 'Q', "WM_KEYDOWN('Q')"},
      {WM_KEYDOWN, 0x70, "WM_KEYDOWN(112)"}, // F1 has no letter
      {WM_USER, 0, "WM_USER(0)"},
      {WM_USER + 5, 1, "WM_USER+5(1)"},
      {0x0301, 0, "0x0301(0)"},
  };
  for (const NameCase &c : cases)
    EXPECT_EQ(MessageName(c.message) + "(" + ParameterText(c.message, c.wParam) + ")", c.text);
}

} // namespace
