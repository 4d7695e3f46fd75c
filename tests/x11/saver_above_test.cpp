// The saver stays over the whole screen when another program maps a window after it: with a
// window manager, which keeps a full-screen window above, and on a bare X server, where only
// the saver itself can put itself back on top.
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/room_frame.h"
#include "tests/x11/window_manager.h"

namespace x11test {
namespace {

class SaverAbove : public RavelonOnX, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    RavelonOnX::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (GetParam())
      ManageDesktop();
  }
};

TEST_P(SaverAbove, AWindowMappedLaterDoesNotCoverIt) {
  const Rect screen = x_->rootRect();
  const Room room = RoomFor(screen.width, screen.height);
  std::unique_ptr<ChildRun> run = Launch({"/s"});
  ASSERT_EQ(WaitForFrame(x_->root(), screen, 0, 0, room), "")
      << "the saver did not show the room over the screen; " << run->describe() << Output();
  // Over the top border and away from the pointer, which would otherwise cross into it.
  const xcb_window_t later = x_->createWindow({0, 0, screen.width, screen.height / 4});
  x_->sync();
  ASSERT_TRUE(WaitUntil([&] { return x_->viewable(later); }));
  EXPECT_EQ(WaitForFrame(x_->root(), screen, 0, 0, room), "")
      << "the window mapped later covers the saver";
  const std::vector<xcb_window_t> shown = ViewableTopLevels();
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back(), later) << "the window mapped later is the topmost";
  EXPECT_TRUE(run->running()) << run->describe() << Output();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, SaverAbove, ::testing::Bool(),
                         [](const auto &info) {
                           return std::string(info.param ? "Openbox" : "BareServer");
                         });

} // namespace
} // namespace x11test
