#include "tests/support/program_fixture.h"

#include <cstdlib>
#include <filesystem>

void ProgramTest::SetUp() {
  HeadlessTest::SetUp();
  char pattern[] = "/tmp/ravelon-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
}

void ProgramTest::TearDown() {
  HeadlessTest::TearDown(); // destroys the main window, which lets go of the application
  app_.m_pMainWnd = nullptr;
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

CMainWindow *ProgramTest::MakeWindow(int width, int height) {
  screen().SetScreen(width, height, width, height);
  auto *w = new CMainWindow(SettingsPath().c_str());
  app_.m_pMainWnd = w;
  Pump();
  return w;
}
