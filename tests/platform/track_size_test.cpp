// Every window is held to the maximum tracking size, the virtual screen's: whether the program
// asks for the size when it creates or moves the window, or the window system gives it (a user,
// a window manager or another client resizing it). The window gets WM_SIZE for the size it is
// held to, its surface has that size, and the window system is asked to give it that size back.
#include <algorithm>

#include "tests/support/headless_fixture.h"

namespace {

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr uintptr_t kHost = 0x2a00007; // another program's window
constexpr int kFirstSize = 100;        // of a window that is resized later

enum class Way {
  CreatePopup,
  CreateOverlapped,
  CreateChild,
  CreateInForeignHost,
  SetWindowPosPopup,
  SetWindowPosOverlapped,
  SetWindowPosChild,
  WindowSystemResizesOverlapped,
  WindowSystemResizesPopup,
};

struct SizeCase {
  const char *name;
  int width, height;         // as asked for or given
  int heldWidth, heldHeight; // what the window gets
  friend void PrintTo(const SizeCase &c, std::ostream *out) { *out << c.name; }
};

const SizeCase kSizes[] = {
    {"Normal", 300, 200, 300, 200},
    {"TheScreen", kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight},
    {"APixelLarger", kScreenWidth + 1, kScreenHeight + 1, kScreenWidth, kScreenHeight},
    {"Huge", 32767, 32767, kScreenWidth, kScreenHeight},
    {"HugeWidthOnly", 32767, 10, kScreenWidth, 10},
    {"HugeHeightOnly", 10, 32767, 10, kScreenHeight},
    {"Zero", 0, 0, 0, 0},
    {"Negative", -5, -7, 0, 0},
};

struct Sized {
  bool got = false;
  int width = 0, height = 0;
};
Sized lastSize;

// Notes the last WM_SIZE, and paints the whole client area, so that all of the surface shows.
LRESULT CALLBACK_SizeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE)
    lastSize = Sized{true, LOWORD(lParam), HIWORD(lParam)};
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT all{};
    GetClientRect(hwnd, &all);
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    FillRect(dc, &all, white);
    DeleteObject(white);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class TrackSizeTest : public HeadlessTest,
                      public ::testing::WithParamInterface<std::tuple<Way, SizeCase>> {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    screen().SetScreen(kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight - 40);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &CALLBACK_SizeProc;
    wc.lpszClassName = "SizeWindow";
    RegisterClassA(&wc);
    lastSize = {};
  }

  HWND Make(DWORD style, int width, int height, HWND parent = nullptr) {
    return CreateWindowExA(0, "SizeWindow", "size", style | WS_VISIBLE, 0, 0, width, height, parent,
                           nullptr, nullptr, nullptr);
  }

  // The window under test, once it has been given the case's size the case's way.
  HWND Give(Way way, int width, int height) {
    constexpr DWORD kOverlapped = WS_OVERLAPPEDWINDOW;
    switch (way) {
    case Way::CreatePopup:
      return Make(WS_POPUP, width, height);
    case Way::CreateOverlapped:
      return Make(kOverlapped, width, height);
    case Way::CreateChild:
      return Make(WS_CHILD, width, height, Make(WS_POPUP, kScreenWidth, kScreenHeight));
    case Way::CreateInForeignHost:
      screen().AddHostWindow(kHost, RECT{0, 0, width, height});
      return Make(WS_CHILD, width, height, reinterpret_cast<HWND>(kHost));
    case Way::SetWindowPosPopup:
    case Way::SetWindowPosOverlapped:
    case Way::SetWindowPosChild: {
      HWND h =
          way == Way::SetWindowPosPopup ? Make(WS_POPUP, kFirstSize, kFirstSize)
          : way == Way::SetWindowPosOverlapped
              ? Make(kOverlapped, kFirstSize, kFirstSize)
              : Make(WS_CHILD, kFirstSize, kFirstSize, Make(WS_POPUP, kScreenWidth, kScreenHeight));
      Pump();
      SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOZORDER);
      return h;
    }
    case Way::WindowSystemResizesOverlapped:
    case Way::WindowSystemResizesPopup: {
      HWND h = Make(way == Way::WindowSystemResizesPopup ? WS_POPUP : kOverlapped, kFirstSize,
                    kFirstSize);
      Pump();
      // A window system never reports a size below zero.
      screen().Resize(h, std::max(0, width), std::max(0, height));
      return h;
    }
    }
    return nullptr;
  }
};

TEST_P(TrackSizeTest, TheWindowItsSurfaceAndWmSizeAreHeldToTheScreen) {
  const auto &[way, c] = GetParam();
  HWND h = Give(way, c.width, c.height);
  ASSERT_NE(h, nullptr);
  Pump();
  ASSERT_TRUE(lastSize.got);
  EXPECT_EQ(lastSize.width, c.heldWidth);
  EXPECT_EQ(lastSize.height, c.heldHeight);
  RECT client{};
  ASSERT_TRUE(GetClientRect(h, &client));
  EXPECT_EQ(client.right, c.heldWidth);
  EXPECT_EQ(client.bottom, c.heldHeight);
  RECT outer{};
  ASSERT_TRUE(GetWindowRect(h, &outer));
  EXPECT_LE(outer.right - outer.left, kScreenWidth);
  EXPECT_LE(outer.bottom - outer.top, kScreenHeight);
  // What the window system holds and shows: the window given back its size, the pixels the
  // surface presented.
  const auto *shown = screen().Find(h);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, c.heldWidth);
  EXPECT_EQ(shown->height, c.heldHeight);
  if (c.heldWidth > 0 && c.heldHeight > 0) {
    EXPECT_GT(shown->presents, 0);
    EXPECT_EQ(shown->screen.size(), size_t(c.heldWidth) * size_t(c.heldHeight));
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Way, SizeCase>> &info) {
  static const char *const kWays[] = {"CreatePopup",
                                      "CreateOverlapped",
                                      "CreateChild",
                                      "CreateInForeignHost",
                                      "SetWindowPosPopup",
                                      "SetWindowPosOverlapped",
                                      "SetWindowPosChild",
                                      "WindowSystemResizesOverlapped",
                                      "WindowSystemResizesPopup"};
  return std::string(kWays[int(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TrackSizeTest,
    ::testing::Combine(::testing::Values(Way::CreatePopup, Way::CreateOverlapped, Way::CreateChild,
                                         Way::CreateInForeignHost, Way::SetWindowPosPopup,
                                         Way::SetWindowPosOverlapped, Way::SetWindowPosChild,
                                         Way::WindowSystemResizesOverlapped,
                                         Way::WindowSystemResizesPopup),
                       ::testing::ValuesIn(kSizes)),
    CaseName);

// With several monitors the limit is their bounding box, so a window may span them.
class VirtualScreenTest : public TrackSizeTest {};

TEST_F(VirtualScreenTest, AWindowMaySpanTheMonitorsAndNoMore) {
  screen().SetVirtualScreen(2 * kScreenWidth, kScreenHeight);
  HWND h = Give(Way::SetWindowPosPopup, 2 * kScreenWidth, kScreenHeight);
  Pump();
  EXPECT_EQ(lastSize.width, 2 * kScreenWidth);
  EXPECT_EQ(lastSize.height, kScreenHeight);
  screen().Resize(h, 32767, 32767);
  Pump();
  EXPECT_EQ(lastSize.width, 2 * kScreenWidth);
  EXPECT_EQ(lastSize.height, kScreenHeight);
}

} // namespace
