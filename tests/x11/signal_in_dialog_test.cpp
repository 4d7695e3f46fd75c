// Termination signals while one of the program's own dialogs is open, the room held still and
// nothing else to wake the program: SIGTERM, SIGHUP and SIGINT, alone, in pairs and in bursts,
// are taken at once; the settings file holds what the run held, not the value typed
// into the open dialog and never confirmed; and the process ends by a signal it was sent.
#include <csignal>
#include <set>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

// Changed through its dialog, with the keyboard, before the case's dialog opens.
constexpr char kBallsDialog[] = "Ravelon Ball Count";
constexpr char kChangedBalls[] = "7";

// More pixels than a text caret has: a change this large is the field's new text.
constexpr size_t kCaretPixels = 40;

const std::vector<int> kBurst = {SIGTERM, SIGHUP,  SIGINT, SIGTERM, SIGHUP,
                                 SIGINT,  SIGTERM, SIGHUP, SIGINT,  SIGTERM};

struct DialogCase {
  const char *name;
  std::vector<std::string> keys; // what the user presses in the main window
  const char *caption;           // the dialog that opens
  const char *typed;             // into the dialog's first field, never confirmed; or nullptr
  std::vector<int> signals;      // sent back to back
  friend void PrintTo(const DialogCase &c, std::ostream *out) { *out << c.name; }
};

size_t DifferentPixels(const Image &a, const Image &b) {
  if (a.width != b.width || a.height != b.height)
    return a.pixels.size() + b.pixels.size();
  size_t count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    count += a.pixels[i] != b.pixels[i] ? 1 : 0;
  return count;
}

class SignalInADialog : public RavelonOnXWithXdotool,
                        public ::testing::WithParamInterface<DialogCase> {
protected:
  // A viewable top-level window with this caption, once there is one.
  std::optional<xcb_window_t> WaitForDialog(const std::string &caption) {
    std::optional<xcb_window_t> found;
    WaitUntil([&] {
      for (const xcb_window_t window : ViewableTopLevels())
        if (x_->textProperty(window, "WM_NAME") == caption)
          found = window;
      return found.has_value();
    });
    return found;
  }

  // What the area shows once two looks in a row agree.
  std::optional<Image> Settled(xcb_window_t window, const Rect &area) {
    std::optional<Image> last, settled;
    WaitUntil([&] {
      std::optional<Image> now = x_->capture(window, area);
      if (now && last && DifferentPixels(*now, *last) == 0)
        settled = now;
      last = std::move(now);
      return settled.has_value();
    });
    return settled;
  }

  // Presses the keys and waits until the area, settled, shows more than a caret's change.
  void PressAndSeeItTaken(xcb_window_t window, const Rect &area,
                          const std::vector<std::string> &xdotool) {
    const std::optional<Image> before = Settled(window, area);
    ASSERT_TRUE(before) << "the window never settled";
    ASSERT_TRUE(Xdotool(xdotool));
    ASSERT_TRUE(WaitUntil([&] {
      const std::optional<Image> after = Settled(window, area);
      return after && DifferentPixels(*before, *after) > kCaretPixels;
    })) << "the program did not show the keys taken";
  }

  // Waits until the main window has the keyboard again, so that keys reach its menu bar.
  void WaitForKeyboard(xcb_window_t main) {
    ASSERT_TRUE(WaitUntil([&] { return x_->inputFocus() == main; }))
        << "the main window never had the keyboard";
  }

  // Waits until the room moves: the start-up timer has fired, and no timer of the program's
  // will wake it later on its own.
  void WaitForTheRoomToMove(xcb_window_t main) {
    const Rect area{0, 0, x_->geometry(main)->width, x_->geometry(main)->height};
    const std::optional<Image> first = x_->capture(main, area);
    ASSERT_TRUE(first) << "no image of the main window";
    ASSERT_TRUE(WaitUntil([&] {
      const std::optional<Image> now = x_->capture(main, area);
      return now && DifferentPixels(*first, *now) > 0;
    })) << "the room never moved";
  }

  // The field that the dialog opens with the focus on is Cancel's: two tabs reach the first
  // number field, which the text then replaces.
  static std::vector<std::string> TypeIntoFirstField(const char *text) {
    return {"key", "Tab", "Tab", "ctrl+a", "type", text};
  }
};

TEST_P(SignalInADialog, IsTakenAtOnceSavingWhatTheRunHeld) {
  const DialogCase &c = GetParam();
  auto run = Launch({});
  const std::optional<xcb_window_t> main = WaitForTopLevel();
  ASSERT_TRUE(main) << "no window appeared; the program " << run->describe() << Output();
  ASSERT_NO_FATAL_FAILURE(WaitForKeyboard(*main));
  ASSERT_NO_FATAL_FAILURE(WaitForTheRoomToMove(*main));

  // A setting changed first, through its dialog, confirmed with Return.
  ASSERT_TRUE(Xdotool({"key", "alt+b"}));
  const std::optional<xcb_window_t> balls = WaitForDialog(kBallsDialog);
  ASSERT_TRUE(balls) << "the Balls dialog did not open" << Output();
  const Rect ballsArea{0, 0, x_->geometry(*balls)->width, x_->geometry(*balls)->height};
  ASSERT_NO_FATAL_FAILURE(PressAndSeeItTaken(*balls, ballsArea, TypeIntoFirstField(kChangedBalls)));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  ASSERT_TRUE(WaitUntil([&] { return !x_->viewable(*balls); })) << "Return left the dialog open";
  ASSERT_NO_FATAL_FAILURE(WaitForKeyboard(*main));

  std::vector<std::string> open = {"key"};
  open.insert(open.end(), c.keys.begin(), c.keys.end());
  ASSERT_TRUE(Xdotool(open));
  const std::optional<xcb_window_t> dialog = WaitForDialog(c.caption);
  ASSERT_TRUE(dialog) << "the dialog did not open" << Output();
  if (c.typed) {
    const Rect area{0, 0, x_->geometry(*dialog)->width, x_->geometry(*dialog)->height};
    ASSERT_NO_FATAL_FAILURE(PressAndSeeItTaken(*dialog, area, TypeIntoFirstField(c.typed)));
  }

  for (const int sig : c.signals)
    ASSERT_TRUE(run->sendSignal(sig)) << "the program ended before all signals were sent";
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program did not end at the signal" << Output();
  EXPECT_TRUE(std::set<int>(c.signals.begin(), c.signals.end()).contains(run->signal()))
      << run->describe() << Output();

  const std::optional<std::map<std::string, std::string>> saved =
      ParseSettings(Settings(scratch_.work()).value_or(""));
  ASSERT_TRUE(saved) << Settings(scratch_.work()).value_or("(no file)");
  std::map<std::string, std::string> expected = *ParseSettings(kDefaultFile);
  expected["BallCount"] = kChangedBalls;
  EXPECT_EQ(*saved, expected);
}

// Each dialog once; each signal alone, the pairs a logout and a terminal send, and bursts.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, SignalInADialog,
    ::testing::Values(
        DialogCase{"BallsSigterm", {"alt+b"}, kBallsDialog, "99", {SIGTERM}},
        DialogCase{"GravitySighup", {"alt+g"}, "Ravelon Gravitation Factor", "3.5", {SIGHUP}},
        DialogCase{"ColourSigint", {"alt+c"}, "Ravelon Ball Colours", "5", {SIGINT}},
        DialogCase{
            "AutoTermThenHup", {"alt+u"}, "Ravelon Auto Change Time", "42", {SIGTERM, SIGHUP}},
        DialogCase{"HoldTimeIntTwice",
                   {"alt+d", "h"},
                   "Ravelon Frame Display Hold Time",
                   "250",
                   {SIGINT, SIGINT}},
        DialogCase{"LeftRangeTermTwice",
                   {"alt+a", "f"},
                   "Ravelon Left Fan Blow Range",
                   "9",
                   {SIGTERM, SIGTERM}},
        DialogCase{"RightRangeHupThenInt",
                   {"alt+a", "h"},
                   "Ravelon Right Fan Blow Range",
                   "9",
                   {SIGHUP, SIGINT}},
        DialogCase{"DefaultsBurst", {"alt+e"}, "Change Setting to Default", nullptr, kBurst},
        DialogCase{"AboutBurst", {"alt+h", "a"}, "About Ravelon", nullptr, kBurst}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
