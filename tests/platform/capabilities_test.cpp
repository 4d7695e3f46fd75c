// What the api does where the backend cannot do something: a preview finds no host and says
// why, once; surfaces come from ordinary memory; a window over the screen holds no input; a
// topmost window is raised again only where the window system does not keep it above.
#include "platform/api/capabilities.h"
#include "tests/platform/logwindow.h"
#include "tests/support/headless_fixture.h"

namespace {

constexpr uintptr_t kHost = 0x2a00007;

struct WindowSystemCase {
  const char *windowSystem;
  bool foreignChildWindows;
  const char *says; // a part of the reason; null: nothing to say
};

TEST(WhyNoForeignWindowsTest, OnlyAWindowSystemWithForeignWindowsFindsTheHost) {
  const WindowSystemCase cases[] = {
      {"xcb", true, nullptr},
      {"wayland", false, "a Wayland session has none"},
      {"wayland-egl", false, "a Wayland session has none"},
      {"offscreen", false, "this display (offscreen) is not X11"},
      {"eglfs", false, "this display (eglfs) is not X11"},
      {"", false, nullptr}, // no window system at all (the display went away)
  };
  for (const WindowSystemCase &c : cases) {
    SCOPED_TRACE(c.windowSystem);
    backend::Capabilities can;
    can.foreignChildWindows = c.foreignChildWindows;
    can.windowSystem = c.windowSystem;
    const std::string why = platform::detail::WhyNoForeignWindows(can);
    if (!c.says) {
      EXPECT_EQ(why, "");
      continue;
    }
    EXPECT_EQ(why.rfind("the preview needs an X11 window id", 0), 0u) << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "one line: " << why;
  }
}

class CapabilitiesTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    screen().SetScreen(640, 480, 640, 440);
    screen().AddHostWindow(kHost, RECT{0, 0, 320, 200});
  }

  void Without(bool backend::Capabilities::*capability) {
    backend::Capabilities can = screen().capabilities();
    can.*capability = false;
    screen().SetCapabilities(can);
  }

  // A topmost pop-up over the whole screen, as the saver makes its window.
  HWND Saver() {
    HWND h = CreateLogWindow(640, 480, WS_POPUP);
    SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    Pump();
    return h;
  }
};

TEST_F(CapabilitiesTest, WithoutForeignChildWindowsNoHostIsFoundAndTheReasonIsSaidOnce) {
  EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(kHost)));
  Without(&backend::Capabilities::foreignChildWindows);
  backend::Capabilities can = screen().capabilities();
  can.windowSystem = "offscreen";
  screen().SetCapabilities(can);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(kHost)));
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(kHost)));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ravelon: the preview needs an X11 window id, and this display (offscreen) is not "
            "X11\n");
}

TEST_F(CapabilitiesTest, SurfacesAreTheWindowSystemsOnlyWhereItReadsThemInPlace) {
  HWND h = CreateLogWindow(100, 80);
  Pump();
  EXPECT_EQ(screen().SurfacesAllocated(), 0);
  DestroyWindow(h);

  backend::Capabilities can = screen().capabilities();
  can.directSurfaces = true;
  screen().SetCapabilities(can);
  h = CreateLogWindow(100, 80);
  Pump();
  EXPECT_EQ(screen().SurfacesAllocated(), 1);
  // Drawn and presented the same either way.
  HDC dc = GetDC(h);
  SetPixelV(dc, 3, 4, RGB(255, 0, 0));
  ReleaseDC(h, dc);
  EXPECT_EQ(screen().ScreenPixel(h, 3, 4), RGB(255, 0, 0));
}

TEST_F(CapabilitiesTest, WithoutAnInputGrabAWindowOverTheScreenIsFullScreenAlone) {
  Without(&backend::Capabilities::inputGrab);
  const auto *shown = screen().Find(Saver());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->fullScreen);
  EXPECT_FALSE(shown->grabsInput);
}

TEST_F(CapabilitiesTest, ATopmostWindowIsRaisedAgainUnlessTheWindowSystemKeepsItAbove) {
  HWND h = Saver();
  const auto *shown = screen().Find(h);
  ASSERT_NE(shown, nullptr);
  const int raisesBefore = shown->raises;
  screen().Obscure(h);
  Pump();
  EXPECT_EQ(shown->raises, raisesBefore + 1);

  backend::Capabilities can = screen().capabilities();
  can.layerSurfaces = true;
  screen().SetCapabilities(can);
  screen().Obscure(h);
  Pump();
  EXPECT_EQ(shown->raises, raisesBefore + 1);
}

} // namespace
