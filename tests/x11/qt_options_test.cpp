// Qt's own command-line options are ordinary words to the program: the first parameter alone
// picks the mode, and whatever else stands on the line, wherever, changes nothing. Each case
// runs the real program on a server of its own and checks the mode it came up in, and that Qt
// neither read the option (its window, its grabs, its output) nor ended the program over it.
#include <csignal>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

enum class Mode { Application, Configuration, Saver, Preview };

struct QtOptionCase {
  const char *name;
  std::vector<std::string> args; // "ID" stands for the preview's host window
  Mode mode;
  friend void PrintTo(const QtOptionCase &c, std::ostream *out) { *out << c.name; }
};

const QtOptionCase kCases[] = {
    {"PlatformAfterAWord", {"x", "-platform", "foo"}, Mode::Application},
    {"DisplayAfterANumber", {"+5", "-display", "/s/c"}, Mode::Application},
    {"PlatformAfterConfiguration", {"/c", "-platform", "foo"}, Mode::Configuration},
    {"DisplayAfterSaver", {"/s", "-display", "x"}, Mode::Saver},
    {"PlatformAfterSaver", {"/s", "-platform", "offscreen"}, Mode::Saver},
    {"PlatformAfterPreview", {"/p", "ID", "-platform", "foo"}, Mode::Preview},
    {"DisplayAfterPreviewColonForm", {"/p:ID", "-display", ":9731"}, Mode::Preview},
    {"PlatformFirst", {"-platform", "offscreen"}, Mode::Application},
    {"DisplayFirst", {"-display", ":9731"}, Mode::Application},
    {"PlatformThirdPlace", {"x", "y", "-platform", "foo"}, Mode::Application},
    {"PlatformTwoDashes", {"x", "--platform", "foo"}, Mode::Application},
    {"DisplayTwoDashes", {"/c", "--display", ":9731"}, Mode::Configuration},
    {"PlatformPluginPath", {"x", "-platformpluginpath", "/nonexistent"}, Mode::Application},
    {"PlatformTheme", {"x", "-platformtheme", "foo"}, Mode::Application},
    {"Plugin", {"x", "-plugin", "foo"}, Mode::Application},
    {"QWindowGeometry", {"x", "-qwindowgeometry", "100x100+50+50"}, Mode::Application},
    {"QWindowGeometryAfterSaver", {"/s", "-qwindowgeometry", "100x100+50+50"}, Mode::Saver},
    {"QWindowTitle", {"x", "-qwindowtitle", "Other"}, Mode::Application},
    {"QWindowIcon", {"x", "-qwindowicon", "/nonexistent.png"}, Mode::Application},
    {"Reverse", {"/c", "-reverse"}, Mode::Configuration},
    {"Session", {"x", "-session", "foo"}, Mode::Application},
    {"Style", {"x", "-style", "foo"}, Mode::Application},
    {"StyleSheet", {"x", "-stylesheet", "/nonexistent.qss"}, Mode::Application},
    {"WidgetCount", {"x", "-widgetcount"}, Mode::Application},
    {"Geometry", {"x", "-geometry", "100x100+50+50"}, Mode::Application},
    {"Title", {"x", "-title", "Other"}, Mode::Application},
    {"Name", {"x", "-name", "other"}, Mode::Application},
    {"NoGrabAfterSaver", {"/s", "-nograb"}, Mode::Saver},
    {"DoGrab", {"x", "-dograb"}, Mode::Application},
    {"Sync", {"x", "-sync"}, Mode::Application},
    {"Visual", {"x", "-visual", "0x21"}, Mode::Application},
    {"NCols", {"x", "-ncols", "8"}, Mode::Application},
    {"CMap", {"x", "-cmap"}, Mode::Application},
    {"GraphicsSystem", {"x", "-graphicssystem", "raster"}, Mode::Application},
    {"QmlJsDebugger", {"x", "-qmljsdebugger=port:3768"}, Mode::Application},
    {"Font", {"x", "-fn", "fixed"}, Mode::Application},
    {"Background", {"x", "-bg", "red"}, Mode::Application},
    {"Foreground", {"x", "-fg", "blue"}, Mode::Application},
    {"Btn", {"x", "-btn", "green"}, Mode::Application},
    {"Button", {"x", "-button", "green"}, Mode::Application},
    {"ManyAfterConfiguration",
     {"/c", "-reverse", "-qwindowtitle", "Other", "-style", "fusion", "-platform", "foo"},
     Mode::Configuration},
};

class QtOptions : public RavelonOnX, public ::testing::WithParamInterface<QtOptionCase> {
protected:
  // Qt writes a warning for an option it takes and cannot use, and the widget count at the
  // end for -widgetcount; the program itself writes nothing on a good run.
  void ExpectSilent() {
    for (const char *stream : {"/stdout-1", "/stderr-1"})
      EXPECT_EQ(ReadFile(scratch_.logs() + stream).value_or(""), "") << stream;
  }

  // The overlapped window with its caption at the top left, as wide as the screen; closed as
  // a window manager's close button would, it saves into the mode's own folder.
  void ExpectWindowed(bool configuration) {
    x_->watchRoot();
    auto run = Launch(GetParam().args);
    const std::optional<xcb_window_t> window = WaitForTopLevel();
    ASSERT_TRUE(window) << "no window appeared; the program " << run->describe() << Output();
    EXPECT_EQ(x_->textProperty(*window, "WM_NAME"), "Ravelon");
    // Instance and class, from the program's name: -name would change the first.
    EXPECT_EQ(x_->textProperty(*window, "WM_CLASS"), std::string("ravelon\0ravelon\0", 16));
    const std::optional<Rect> outer = x_->geometry(*window);
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->x, 0);
    EXPECT_EQ(outer->y, 0);
    EXPECT_EQ(outer->width, XvfbServer::kWidth);
    EXPECT_LT(outer->height, XvfbServer::kHeight) << "a full-screen window, not the application";
    x_->sendDeleteWindow(*window);
    ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program did not end on WM_DELETE_WINDOW";
    EXPECT_TRUE(run->exited()) << run->describe() << Output();
    EXPECT_EQ(run->status(), 0) << Output();
    EXPECT_EQ(FilesUnder(scratch_.work()),
              configuration ? std::set<std::string>{} : std::set<std::string>{kSettingsName});
    EXPECT_EQ(FilesUnder(scratch_.config()),
              configuration ? std::set<std::string>{kSaverSettingsPath} : std::set<std::string>{});
    EXPECT_EQ(x_->mappedOnRoot(), std::vector<xcb_window_t>{*window});
  }

  // The whole screen, holding keyboard and pointer; ended by SIGTERM, it saves nothing.
  void ExpectSaver() {
    x_->watchRoot();
    auto run = Launch(GetParam().args);
    const std::optional<xcb_window_t> window = WaitForTopLevel();
    ASSERT_TRUE(window) << "no window appeared; the program " << run->describe() << Output();
    const Rect screen = x_->rootRect();
    EXPECT_TRUE(WaitUntil([&] {
      const std::optional<Rect> outer = x_->geometry(*window);
      return outer && outer->x == 0 && outer->y == 0 && outer->width == screen.width &&
             outer->height == screen.height;
    })) << "the saver's window does not cover the screen";
    EXPECT_TRUE(WaitUntil([&] { return x_->inputHeldByOthers(); }))
        << "the saver does not hold the keyboard and the pointer";
    ASSERT_TRUE(run->sendSignal(SIGTERM)) << run->describe() << Output();
    ASSERT_TRUE(run->waitExit(kWaitMs)) << "the saver did not end on SIGTERM";
    EXPECT_EQ(run->signal(), SIGTERM) << run->describe() << Output();
    EXPECT_EQ(FilesUnder(scratch_.work()), std::set<std::string>{});
    EXPECT_EQ(FilesUnder(scratch_.config()), std::set<std::string>{});
  }

  // A child filling the host window, which ends with the host.
  void ExpectPreview() {
    const xcb_window_t host = x_->createWindow({10, 10, 300, 200});
    std::vector<std::string> args = GetParam().args;
    for (std::string &arg : args) {
      if (const size_t at = arg.find("ID"); at != std::string::npos)
        arg.replace(at, 2, std::to_string(host));
    }
    auto run = Launch(args);
    const std::optional<xcb_window_t> child = WaitForChild(host);
    ASSERT_TRUE(child) << "no child in the host window; the program " << run->describe()
                       << Output();
    EXPECT_EQ(x_->geometry(*child), (Rect{0, 0, 300, 200}));
    x_->destroyWindow(host);
    ASSERT_TRUE(run->waitExit(kWaitMs)) << "the preview did not end with its host";
    EXPECT_TRUE(run->exited()) << run->describe() << Output();
    EXPECT_EQ(run->status(), 0) << Output();
    EXPECT_EQ(FilesUnder(scratch_.work()), std::set<std::string>{});
  }
};

TEST_P(QtOptions, LeaveTheModeToTheFirstParameter) {
  switch (GetParam().mode) {
  case Mode::Application:
    ASSERT_NO_FATAL_FAILURE(ExpectWindowed(false));
    break;
  case Mode::Configuration:
    ASSERT_NO_FATAL_FAILURE(ExpectWindowed(true));
    break;
  case Mode::Saver:
    ASSERT_NO_FATAL_FAILURE(ExpectSaver());
    break;
  case Mode::Preview:
    ASSERT_NO_FATAL_FAILURE(ExpectPreview());
    break;
  }
  ExpectSilent();
}

INSTANTIATE_TEST_SUITE_P(Options, QtOptions, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
