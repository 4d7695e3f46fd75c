// Preview mode on a real X server: the program's window lives inside a host window that another
// program made, fills it, follows its size, and ends with it without saving.
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

struct PreviewCase {
  const char *name;
  // The arguments, the host's decimal id given.
  std::vector<std::string> (*args)(const std::string &id);
  friend void PrintTo(const PreviewCase &c, std::ostream *out) { *out << c.name; }
};

class Preview : public RavelonOnX, public ::testing::WithParamInterface<PreviewCase> {
protected:
  // The one child of the host, once it is shown.
  std::optional<xcb_window_t> WaitForChild(xcb_window_t host) {
    std::optional<xcb_window_t> child;
    WaitUntil([&] {
      const std::vector<xcb_window_t> children = x_->children(host);
      if (children.size() == 1 && x_->viewable(children[0]))
        child = children[0];
      return child.has_value();
    });
    return child;
  }

  // The child fills the host and shows the room for that size.
  void ExpectFilling(xcb_window_t host, xcb_window_t child, int width, int height) {
    const Rect whole{0, 0, width, height};
    EXPECT_TRUE(WaitUntil([&] { return x_->geometry(child) == whole; }))
        << "the child is " << x_->geometry(child).value_or(Rect{}) << ", not " << whole;
    EXPECT_EQ(x_->children(host).size(), 1u);
    EXPECT_EQ(WaitForFrame(child, whole, 0, 0, RoomFor(width, height)), "");
    const std::optional<Image> image = x_->capture(child, whole);
    ASSERT_TRUE(image);
    const int lit = LitInsideRoom(*image, 0, 0, RoomFor(width, height));
    EXPECT_GE(lit, 1);
    EXPECT_LE(lit, kFewBalls);
  }
};

TEST_P(Preview, FillsTheHostFollowsItsSizeAndEndsWithItUnsaved) {
  // The saver's settings are the preview's: few balls there show that they were read.
  SeedSettings(scratch_.config(), kFewBallsFile);
  const xcb_window_t host = x_->createWindow({10, 10, 300, 200});
  x_->watchRoot();
  auto run = Launch(GetParam().args(std::to_string(host)));

  const std::optional<xcb_window_t> child = WaitForChild(host);
  ASSERT_TRUE(child) << "no window appeared in the host; the program " << run->describe()
                     << Output();
  ExpectFilling(host, *child, 300, 200);
  // Nothing of the program shows on the desktop outside the host.
  EXPECT_EQ(ViewableTopLevels(), std::vector<xcb_window_t>{host});
  EXPECT_EQ(x_->mappedOnRoot(), std::vector<xcb_window_t>{});

  // A height that is a multiple of 96 and a width over 640 make every fan size step.
  x_->resizeWindow(host, 768, 576);
  ExpectFilling(host, *child, 768, 576);
  x_->resizeWindow(host, 160, 120);
  ExpectFilling(host, *child, 160, 120);

  x_->destroyWindow(host);
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program outlived its host" << Output();
  EXPECT_TRUE(run->exited()) << run->describe() << Output();
  EXPECT_EQ(run->status(), 0) << Output();
  EXPECT_EQ(Settings(scratch_.config()), kFewBallsFile);
  EXPECT_EQ(FilesUnder(scratch_.config()), std::set<std::string>{kSettingsName});
  EXPECT_EQ(FilesUnder(scratch_.work()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Switches, Preview,
                         ::testing::Values(PreviewCase{"SlashP",
                                                       [](const std::string &id) {
                                                         return std::vector<std::string>{"/p", id};
                                                       }},
                                           PreviewCase{"SlashPColon",
                                                       [](const std::string &id) {
                                                         return std::vector<std::string>{"/p:" +
                                                                                         id};
                                                       }},
                                           PreviewCase{"SlashL",
                                                       [](const std::string &id) {
                                                         return std::vector<std::string>{"/l", id};
                                                       }}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
