// The application window's outer size is the full-screen client size: under a window manager
// its frame, not its client, has that size, so the window fits the screen and the whole room,
// floor and fans included, shows.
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
  std::optional<Rect> outer;
  // The frame is fitted once the window manager has said how wide it is.
  WaitUntil([&] {
    outer = x_->geometry(*frame);
    return outer && outer->width == screen.width;
  });
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->x, 0);
  EXPECT_EQ(outer->y, 0);
  EXPECT_EQ(outer->width, screen.width);
  EXPECT_LE(outer->height, screen.height);
  const std::vector<xcb_window_t> inside = x_->children(*frame);
  ASSERT_FALSE(inside.empty());
  // The client, and what else the window manager put in its frame, on the screen.
  for (const xcb_window_t part : inside) {
    std::optional<Rect> rect = x_->geometry(part);
    ASSERT_TRUE(rect);
    rect->x += outer->x;
    rect->y += outer->y;
    EXPECT_TRUE(Inside(*rect, screen)) << *rect << " is not inside " << screen;
  }
  EXPECT_TRUE(run->running()) << run->describe() << Output();
}

} // namespace
} // namespace x11test
