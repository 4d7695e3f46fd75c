// The main window takes icon 128 when it is made.
#include "tests/support/program_fixture.h"

namespace {

using IconTest = ProgramTest;

TEST_F(IconTest, TheMainWindowShowsIcon128) {
  CMainWindow *w = MakeWindow();
  const auto *native = screen().Find(w->m_hWnd);
  ASSERT_NE(native, nullptr);
  ASSERT_EQ(native->iconWidth, 32);
  ASSERT_EQ(native->iconHeight, 32);
  EXPECT_EQ(native->icon[14 * 32 + 14], RGB(0, 255, 0)); // the green marker ball
  EXPECT_EQ(native->icon[14 * 32 + 16], RGB(255, 0, 0)); // and the red one
  EXPECT_EQ(native->icon[0], RGB(0, 0, 0));
}

} // namespace
