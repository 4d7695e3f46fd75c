// The first frame is on the screen while its hold runs, as every later one is: with the longest
// hold, the room's border and fans show well before that hold can have ended, with or without
// a window manager that maps the window on its own time.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/x11/ravelon_on_x.h"

namespace x11test {
namespace {

constexpr int kHoldMs = 1000; // the longest hold the settings allow
// How long after the window became viewable the frame is looked for: inside the first hold,
// which cannot begin before the window is there, with room left for a slow or loaded machine
// (sanitizers, two cores). A frame shown only after the hold comes later than this however fast
// the machine is.
constexpr int kLookMs = kHoldMs * 9 / 10;

struct FirstFrameCase {
  const char *name;
  std::vector<std::string> args;
  bool saverFile;     // settings in the saver's folder, not in the working directory
  bool windowManager; // openbox manages the desktop
  friend void PrintTo(const FirstFrameCase &c, std::ostream *out) { *out << c.name; }
};

class FirstFrame : public RavelonOnX, public ::testing::WithParamInterface<FirstFrameCase> {
protected:
  // The program's own window (the saver's too has the name "Ravelon"): a viewable child of the
  // root, or of the frame a window manager put around it; with its place on the screen.
  std::optional<Rect> OurWindow(xcb_window_t *found) {
    for (const xcb_window_t top : ViewableTopLevels()) {
      const std::optional<Rect> outer = x_->geometry(top);
      if (outer && x_->textProperty(top, "WM_NAME") == "Ravelon") {
        *found = top;
        return outer;
      }
      for (const xcb_window_t inner : x_->children(top)) {
        const std::optional<Rect> place = x_->geometry(inner);
        if (outer && place && x_->viewable(inner) &&
            x_->textProperty(inner, "WM_NAME") == "Ravelon") {
          *found = inner;
          return Rect{outer->x + place->x, outer->y + place->y, place->width, place->height};
        }
      }
    }
    return std::nullopt;
  }

  // Whether the window, where it is now and all of it on the screen, shows the room's border
  // and fans below some top offset (a menu bar's height, or none); why not in miss_.
  bool ShowsTheRoom(xcb_window_t window) {
    xcb_window_t now = 0;
    const std::optional<Rect> place = OurWindow(&now);
    if (!place || now != window) {
      miss_ = "the window is gone";
      return false;
    }
    const Rect screen = x_->rootRect();
    if (place->x < 0 || place->y < 0 || place->x + place->width > screen.width ||
        place->y + place->height > screen.height) {
      std::ostringstream text;
      text << "the window at " << *place << " is not all on the screen " << screen;
      miss_ = text.str();
      return false;
    }
    const std::optional<Image> image = x_->capture(window, {0, 0, place->width, place->height});
    miss_ = image ? "no top offset shows the room" : "no image of the window";
    for (int top = 0; image && top < place->height / 2; ++top) {
      if (FrameMismatch(*image, 0, top, RoomFor(place->width, place->height - top)).empty())
        return true;
    }
    return false;
  }

  std::string miss_;
};

TEST_P(FirstFrame, ShowsDuringItsHold) {
  const FirstFrameCase &c = GetParam();
  if (c.windowManager) {
    ManageDesktop();
    if (IsSkipped() || HasFatalFailure())
      return;
  }
  SeedSettings(c.saverFile ? scratch_.saver() : scratch_.work(),
               "[CurrentSettings]\r\nDisplay=" + std::to_string(kHoldMs) + "\r\nBallCount=3\r\n");

  auto run = Launch(c.args);
  xcb_window_t window = 0;
  ASSERT_TRUE(WaitUntil([&] { return OurWindow(&window).has_value(); }))
      << "no window appeared; the program " << run->describe() << Output();
  EXPECT_TRUE(WaitUntil([&] { return ShowsTheRoom(window); }, kLookMs))
      << "the first frame did not show within " << kLookMs << " ms of the window, during a hold of "
      << kHoldMs << " ms: " << miss_;
  EXPECT_TRUE(run->running()) << run->describe() << Output();
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstFrame,
                         ::testing::Values(FirstFrameCase{"application", {}, false, false},
                                           FirstFrameCase{"application_openbox", {}, false, true},
                                           FirstFrameCase{"saver", {"/s"}, true, false},
                                           FirstFrameCase{"saver_openbox", {"/s"}, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
