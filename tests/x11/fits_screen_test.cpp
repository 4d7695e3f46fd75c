// The application window's outer size is the full-screen client size: under a window manager
// its frame, not its client, has that size, so the window fits the screen and the whole room,
// floor and fans included, shows.
#include <sstream>
#include <string>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/window_manager.h"

namespace x11test {
namespace {

class WindowFits : public RavelonOnX {
protected:
  void SetUp() override {
    RavelonOnX::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ManageDesktop();
  }
};

bool Inside(const Rect &inner, const Rect &outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST_F(WindowFits, TheFrameIsTheScreensWidthAndTheClientIsOnTheScreen) {
  std::unique_ptr<ChildRun> run = Launch({});
  // The window manager's frame around ours; openbox keeps a tiny window of its own mapped too.
  std::optional<xcb_window_t> frame;
  WaitUntil([&] {
    for (const xcb_window_t window : ViewableTopLevels()) {
      const std::optional<Rect> rect = x_->geometry(window);
      if (rect && rect->width > 1 && !x_->children(window).empty())
        frame = window;
    }
    return frame.has_value();
  });
  ASSERT_TRUE(frame) << run->describe() << Output();
  const Rect screen = x_->rootRect();
  // The frame is fitted once the window manager has said how wide it is. The window manager
  // moves its frame and what is inside it in separate steps, so the whole picture is waited for
  // and the last one seen is what a failure shows.
  std::optional<Rect> outer;
  std::string outside;
  const auto fits = [&] {
    outer = x_->geometry(*frame);
    if (!outer || outer->width != screen.width)
      return false;
    outside.clear();
    for (const xcb_window_t part : x_->children(*frame)) {
      std::optional<Rect> rect = x_->geometry(part);
      if (!rect)
        continue;
      rect->x += outer->x;
      rect->y += outer->y;
      if (!Inside(*rect, screen))
        outside += " " + (std::ostringstream() << *rect).str();
    }
    return outside.empty() && outer->x == 0 && outer->y == 0 && outer->height <= screen.height;
  };
  WaitUntil(fits);
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->x, 0);
  EXPECT_EQ(outer->y, 0);
  EXPECT_EQ(outer->width, screen.width);
  EXPECT_LE(outer->height, screen.height);
  ASSERT_FALSE(x_->children(*frame).empty());
  // The client, and what else the window manager put in its frame, on the screen.
  EXPECT_EQ(outside, "") << "not inside " << screen;
  EXPECT_TRUE(run->running()) << run->describe() << Output();
}

} // namespace
} // namespace x11test
