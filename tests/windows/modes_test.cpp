// The screen-saver modes of the Windows build under Wine, as the screen-saver host starts
// ravelon.scr: /a ends at once, /s covers the screen until a key, and /p lives in a host's
// window and ends with it. None of them writes a settings file.
#include <unistd.h>

#include "tests/windows/wine_test.h"
#include "tests/x11/settings_file.h"

namespace winetest {
namespace {

using x11test::Rect;

class SaverUnderWine : public WineTest {
protected:
  void ExpectNoSettingsWritten() {
    for (const std::string &dir : {session().windowsDir(), session().saverDir()})
      EXPECT_EQ(SettingsNames(dir), std::set<std::string>{}) << "in " << dir;
    EXPECT_EQ(x11test::FilesUnder(scratch_.work()), std::set<std::string>{});
  }
};

TEST_F(SaverUnderWine, PasswordSwitchEndsAtOnceWithoutAWindow) {
  x().watchRoot();
  x11test::ChildRun *run = &Launch(session().scr(), {"/a"});
  ASSERT_TRUE(run->waitExit(kStartMs)) << "the program is still running" << Output();
  EXPECT_TRUE(run->exited()) << run->describe() << Output();
  EXPECT_EQ(run->status(), 0) << Output();
  // Nothing else maps windows meanwhile: Wine's own are up since the prefix was made.
  EXPECT_EQ(x().mappedOnRoot().size(), 0u) << "the program showed a window";
  ExpectNoSettingsWritten();
}

TEST_F(SaverUnderWine, FullScreenCoversTheScreenAndAKeyEndsIt) {
  x11test::ChildRun *run = &Launch(session().scr(), {"/s"});
  const std::optional<xcb_window_t> window = WaitForProgramWindow();
  ASSERT_TRUE(window) << "no window appeared; the program " << run->describe() << Output();
  EXPECT_EQ(x().geometry(*window), x().rootRect());
  ExpectTheRoomFillsTheScreen();

  Keys({"space"});
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "a key did not end the saver" << Output();
  EXPECT_TRUE(run->exited()) << run->describe() << Output();
  EXPECT_EQ(run->status(), 0) << Output();
  ExpectNoSettingsWritten();
}

// Our host program (preview_host.cpp) makes a preview area, starts the saver in it and checks
// the child from the Windows side; Wine draws nothing in another process's child, so the
// pixels are not looked at.
TEST_F(SaverUnderWine, PreviewFillsTheHostsWindowAndEndsWithIt) {
  if (::access(session().host().c_str(), R_OK) != 0)
    GTEST_SKIP() << session().host() << " is missing: tests/windows/run.sh builds it";
  x11test::ChildRun *run = &Launch(session().host(), {WineSession::WindowsPath(session().scr())});
  ASSERT_TRUE(run->waitExit(kStartMs + kWaitMs)) << "the host did not finish" << Output();
  EXPECT_TRUE(run->exited()) << run->describe() << Output();
  EXPECT_EQ(run->status(), 0) << Output();
  ExpectNoSettingsWritten();
}

} // namespace
} // namespace winetest
