// Another client resizing the application window to the largest size the X server allows:
// the window is given back a size on the screen, the program's memory stays bounded by the
// screen's size, and it goes on drawing, the room fitted to the window it has now.
#include <fstream>
#include <sstream>

#include "tests/x11/ravelon_on_x.h"

namespace x11test {
namespace {

// The largest width and height of an X window.
constexpr int kLargestX = 32767;
// Far above what an 800 by 600 screen needs (a few surfaces of 2 MB each), far below what
// one 32767 by 32767 surface takes (4 GB).
constexpr long kMemoryBoundKb = 300 * 1024;

// The process's peak resident memory, in kB; -1 when it cannot be read.
long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      std::istringstream in(line.substr(6));
      long kb = -1;
      in >> kb;
      return kb;
    }
  }
  return -1;
}

using HugeResize = RavelonOnX;

TEST_F(HugeResize, TheWindowComesBackOnTheScreenWithBoundedMemoryAndDrawsOn) {
  std::unique_ptr<ChildRun> run = Launch({});
  const std::optional<xcb_window_t> window = WaitForTopLevel();
  ASSERT_TRUE(window) << run->describe() << Output();
  const Rect screen = x_->rootRect();

  x_->resizeWindow(*window, kLargestX, kLargestX);
  std::optional<Rect> outer;
  const bool back = WaitUntil([&] {
    outer = x_->geometry(*window);
    return outer && outer->width <= screen.width && outer->height <= screen.height;
  });
  ASSERT_TRUE(outer);
  EXPECT_TRUE(back) << "the window stayed " << *outer;

  // The room for the client area below the menu bar, at the window's new size.
  std::optional<int> top;
  WaitUntil([&] {
    const std::optional<Rect> now = x_->geometry(*window);
    if (!now || now->width > screen.width || now->height > screen.height)
      return false;
    const std::optional<Image> image = x_->capture(*window, {0, 0, now->width, now->height});
    for (int y = 0; image && y < now->height && !top; ++y)
      if (FrameMismatch(*image, 0, y, RoomFor(now->width, now->height - y)).empty())
        top = y;
    return top.has_value();
  });
  EXPECT_TRUE(top) << "no room drawn for the window's size after the resize";

  ASSERT_TRUE(run->running()) << run->describe() << Output();
  const long peak = PeakResidentKb(run->pid());
  ASSERT_GT(peak, 0);
  EXPECT_LT(peak, kMemoryBoundKb) << "peak resident memory " << peak << " kB";
}

} // namespace
} // namespace x11test
