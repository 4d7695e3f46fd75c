// A fixture for tests of the program itself: the main window made on the in-memory backend,
// with its settings file in a fresh temporary folder.
#pragma once

#include <string>

#include "app/cmainwindow.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/setting_values.h"

class ProgramTest : public HeadlessTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the main window as start-up would (it becomes the application's main window), on a
  // screen whose full-screen client area is width x height, and runs it to its first frame
  // (erase, layout, paint, one step).
  CMainWindow *MakeWindow(int width = 640, int height = 480);
  // The settings file named at construction, in the temporary folder.
  std::string SettingsPath() const { return dir_ + "/Ravelon.ini"; }
  const std::string &Folder() const { return dir_; }

  // The application object, whose main window the dialogs are owned by.
  CWinApp &App() { return app_; }

private:
  std::string dir_;
  CWinApp app_;
};
