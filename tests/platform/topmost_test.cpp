// Topmost windows: a topmost pop-up over the whole screen is shown full-screen and takes the
// keyboard and the pointer; any topmost window that another covers goes back on top.
#include "tests/platform/logwindow.h"
#include "tests/support/headless_fixture.h"

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;

struct Case {
  const char *name;
  DWORD style;
  bool topmost;
  RECT rect;
  bool takesScreen; // full-screen, holding the input
  friend void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }
};

class TopmostTest : public HeadlessTest, public ::testing::WithParamInterface<Case> {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    screen().SetScreen(kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight - 40);
  }

  // Made as the saver is: created, then made topmost at (0, 0) and shown.
  HWND Make(const Case &c) {
    HWND h = CreateLogWindow(c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, c.style);
    SetWindowPos(h, c.topmost ? HWND_TOPMOST : HWND_NOTOPMOST, c.rect.left, c.rect.top, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
    Pump();
    return h;
  }
};

TEST_P(TopmostTest, FullScreenWithTheInputOnlyWhenATopmostPopupCoversTheScreen) {
  const Case &c = GetParam();
  HWND h = Make(c);
  const auto *shown = screen().Find(h);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->fullScreen, c.takesScreen);
  EXPECT_EQ(shown->grabsInput, c.takesScreen);
  // Hidden, it holds nothing; shown again, it takes the screen again.
  ShowWindow(h, SW_HIDE);
  EXPECT_FALSE(shown->grabsInput);
  EXPECT_FALSE(shown->fullScreen);
  ShowWindow(h, SW_SHOW);
  EXPECT_EQ(shown->grabsInput, c.takesScreen);
}

TEST_P(TopmostTest, ACoveredTopmostWindowIsRaisedAgain) {
  const Case &c = GetParam();
  HWND h = Make(c);
  const auto *shown = screen().Find(h);
  ASSERT_NE(shown, nullptr);
  const int before = shown->raises;
  screen().Obscure(h);
  Pump();
  EXPECT_EQ(shown->raises - before, c.topmost ? 1 : 0);
  // Hidden, nothing is kept above.
  ShowWindow(h, SW_HIDE);
  screen().Obscure(h);
  Pump();
  EXPECT_EQ(shown->raises - before, c.topmost ? 1 : 0);
}

constexpr RECT kWhole{0, 0, kScreenWidth, kScreenHeight};
INSTANTIATE_TEST_SUITE_P(
    Windows, TopmostTest,
    ::testing::Values(Case{"TopmostPopupOverTheScreen", WS_POPUP | WS_VISIBLE, true, kWhole, true},
                      Case{"PopupOverTheScreen", WS_POPUP | WS_VISIBLE, false, kWhole, false},
                      Case{"SmallerTopmostPopup", WS_POPUP | WS_VISIBLE, true,
                           RECT{0, 0, kScreenWidth, kScreenHeight - 1}, false},
                      Case{"TopmostFramedWindowOverTheScreen", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           true, kWhole, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
