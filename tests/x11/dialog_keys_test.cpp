// Enter in the real program's dialogs, typed as a user would: it presses the push button that
// has the focus, else the default button (OK). The settings file written at the end shows which.
#include <algorithm>
#include <csignal>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

constexpr char kDefaults[] = "Change Setting to Default";

struct DialogKeysCase {
  const char *name;
  const char *menuKey;           // opens the dialog
  const char *title;             // the dialog's
  std::vector<std::string> keys; // typed into it
  const char *ballCount;         // as saved; nullptr: every setting back to its default
  bool windowManager = false;    // openbox manages the desktop
  friend void PrintTo(const DialogKeysCase &c, std::ostream *out) { *out << c.name; }
};

class DialogKeysOnX : public RavelonOnXWithXdotool,
                      public ::testing::WithParamInterface<DialogKeysCase> {
protected:
  // The viewable window with this title, at the top or inside a window manager's frame.
  std::optional<xcb_window_t> Titled(const std::string &title, xcb_window_t under = 0,
                                     int depth = 0) {
    for (xcb_window_t w : x_->children(under ? under : x_->root())) {
      if (!x_->viewable(w))
        continue;
      if (x_->textProperty(w, "WM_NAME") == title)
        return w;
      if (depth < 2)
        if (std::optional<xcb_window_t> inside = Titled(title, w, depth + 1))
          return inside;
    }
    return std::nullopt;
  }
};

TEST_P(DialogKeysOnX, EnterPressesTheFocusedButtonElseOk) {
  const DialogKeysCase &c = GetParam();
  if (c.windowManager) {
    ManageDesktop();
    if (IsSkipped() || HasFatalFailure())
      return;
  }
  SeedSettings(scratch_.work(), kFewBallsFile);
  auto run = Launch({});
  const std::optional<xcb_window_t> window = WaitForTopLevel();
  ASSERT_TRUE(window) << "no window appeared; the program " << run->describe() << Output();

  // The menu may not take keys the moment the window shows: ask again until the dialog opens.
  std::optional<xcb_window_t> dialog;
  ASSERT_TRUE(WaitUntil([&] {
    Xdotool({"key", c.menuKey});
    return WaitUntil([&] { return (dialog = Titled(c.title)).has_value(); }, 500);
  })) << "the dialog never opened"
      << Output();
  std::vector<std::string> typing = {"key", "--delay", "50"};
  typing.insert(typing.end(), c.keys.begin(), c.keys.end());
  ASSERT_TRUE(Xdotool(typing));
  ASSERT_TRUE(WaitUntil([&] { return !x_->viewable(*dialog); }))
      << "the dialog stayed open" << Output();

  // Ended as a session's end would (a window manager's frame stands between us and the window).
  ASSERT_TRUE(run->sendSignal(SIGTERM));
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program did not end" << Output();
  const std::optional<std::map<std::string, std::string>> saved =
      ParseSettings(Settings(scratch_.work()).value_or(""));
  ASSERT_TRUE(saved) << Settings(scratch_.work()).value_or("(no file)");
  std::map<std::string, std::string> expected = *ParseSettings(kDefaultFile);
  if (c.ballCount)
    expected["BallCount"] = c.ballCount;
  EXPECT_EQ(*saved, expected);
}

// The Defaults question and the numeric dialogs open with the focus on Cancel; Tab goes to OK
// and then (in a numeric dialog) to the field, whose text it selects.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeysOnX,
    ::testing::Values(
        DialogKeysCase{"DefaultsEnterOnCancel", "alt+e", kDefaults, {"Return"}, "3"},
        DialogKeysCase{
            "DefaultsTabRoundToCancelEnter", "alt+e", kDefaults, {"Tab", "Tab", "Return"}, "3"},
        DialogKeysCase{"DefaultsTabToOkEnter", "alt+e", kDefaults, {"Tab", "Return"}, nullptr},
        DialogKeysCase{"DefaultsTabToOkEscape", "alt+e", kDefaults, {"Tab", "Escape"}, "3"},
        DialogKeysCase{"DefaultsTabRoundToCancelEnterUnderOpenbox",
                       "alt+e",
                       kDefaults,
                       {"Tab", "Tab", "Return"},
                       "3",
                       true},
        DialogKeysCase{"BallsEnterInTheField",
                       "alt+b",
                       "Ravelon Ball Count",
                       {"Tab", "Tab", "7", "Return"},
                       "7"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
