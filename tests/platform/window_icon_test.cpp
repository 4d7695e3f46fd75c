// A window's icon reaches the window system with the window's first frame: a window shows its
// room before the icon of every size is drawn and handed over.
#include <vector>

#include "platform/api/resources.h"
#include "tests/platform/logwindow.h"
#include "tests/support/headless_fixture.h"

namespace {

constexpr UINT kIconId = 905;
constexpr COLORREF kIconColour = RGB(40, 50, 60);
int g_draws = 0;

std::vector<COLORREF> DrawIcon(int side) {
  ++g_draws;
  return std::vector<COLORREF>(size_t(side) * size_t(side), kIconColour);
}

class FirstFrameIconTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_draws = 0;
    platform::RegisterIconDrawer(kIconId, 4, &DrawIcon);
    hwnd = CreateLogWindow(16, 12);
    Pump();
  }
  void SetIcon() {
    SendMessageA(
        hwnd, WM_SETICON, ICON_BIG,
        reinterpret_cast<LPARAM>(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIconId))));
  }
  void PresentFrame() {
    HDC dc = GetDC(hwnd);
    RECT r = {0, 0, 4, 4};
    HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
  }
  const std::vector<backend::HeadlessBackend::NativeWindow::IconImage> &ShownIcon() {
    return screen().Find(hwnd)->icon;
  }
  HWND hwnd = nullptr;
};

TEST_F(FirstFrameIconTest, WaitsForTheFirstFrameAndIsDrawnOnlyThen) {
  SetIcon();
  EXPECT_EQ(g_draws, 0) << "the icon was drawn before the window showed a frame";
  EXPECT_TRUE(ShownIcon().empty()) << "the icon reached the window system before a frame";
  PresentFrame();
  EXPECT_EQ(g_draws, 1);
  ASSERT_EQ(ShownIcon().size(), 1u);
  EXPECT_EQ(ShownIcon()[0].width, 4);
  EXPECT_EQ(ShownIcon()[0].pixels, std::vector<COLORREF>(16, kIconColour));
  PresentFrame();
  EXPECT_EQ(g_draws, 1);
}

TEST_F(FirstFrameIconTest, SetAfterTheFirstFrameIsGivenAtOnce) {
  PresentFrame();
  SetIcon();
  ASSERT_EQ(ShownIcon().size(), 1u);
  EXPECT_EQ(ShownIcon()[0].pixels, std::vector<COLORREF>(16, kIconColour));
}

} // namespace
