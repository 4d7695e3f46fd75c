// The main window takes icon 128, every size of it, when it is made.
#include "platform/api/resources.h"
#include "tests/support/program_fixture.h"

namespace {

using IconTest = ProgramTest;

TEST_F(IconTest, TheMainWindowShowsEverySizeOfIcon128) {
  CMainWindow *w = MakeWindow();
  const auto *native = screen().Find(w->m_hWnd);
  ASSERT_NE(native, nullptr);
  const HICON__ *icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(native->icon.size(), icon->Images().size());
  for (size_t i = 0; i < icon->Images().size(); ++i) {
    SCOPED_TRACE(icon->Images()[i].width);
    EXPECT_EQ(native->icon[i].width, icon->Images()[i].width);
    EXPECT_EQ(native->icon[i].height, icon->Images()[i].height);
    EXPECT_EQ(native->icon[i].pixels, icon->Images()[i].pixels);
  }
}

} // namespace
