#include "tests/app/app_fixture.h"

#include <fstream>
#include <sstream>

#include "sim/runmode.h"

const char *RunModeName(RunMode mode) {
  switch (mode) {
  case RunMode::Application:
    return "Application";
  case RunMode::Configuration:
    return "Configuration";
  case RunMode::Preview:
    return "Preview";
  case RunMode::Saver:
    return "Saver";
  }
  return "?";
}

void AppTest::TearDown() {
  // The window goes before its object, and both before the backend.
  if (kept_ && IsWindow(kept_->m_hWnd))
    ::DestroyWindow(kept_->m_hWnd);
  kept_.reset();
  ProgramTest::TearDown();
}

void AppTest::SetMode(RunMode mode, int width, int height) {
  bConfigScreenSaverMode = mode == RunMode::Configuration;
  bPreviewMode = mode == RunMode::Preview;
  bScreenSaverMode = mode == RunMode::Saver;
  // The host stands at 30, 20 but rPreviewRect starts at 0, 0: for 200 x 150 the host spans 30, 20
  // to 230, 170 and the rectangle is 0, 0, 200, 150.
  if (mode == RunMode::Preview) {
    screen().AddHostWindow(kHost, RECT{30, 20, 30 + width, 20 + height});
    hParent = reinterpret_cast<HWND>(kHost);
    rPreviewRect = RECT{0, 0, width, height};
  }
}

KeptMainWindow *AppTest::MakeKept(RunMode mode, int width, int height, bool pump) {
  SetMode(mode, width, height);
  screen().SetScreen(width, height, width, height);
  kept_ = std::make_unique<KeptMainWindow>(SettingsPath().c_str());
  App().m_pMainWnd = kept_.get();
  if (pump)
    Pump();
  return kept_.get();
}

// False means that the queue ran empty or that the limit was reached; the limit matters because a
// running simulation keeps the queue supplied.
bool AppTest::PumpToQuit(int limit) {
  MSG msg;
  for (int i = 0; i < limit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT)
      return true;
    DispatchMessageA(&msg);
  }
  return false;
}

std::optional<std::string> AppTest::SettingsBytes() const {
  std::ifstream in(SettingsPath(), std::ios::binary);
  // A missing file gives nullopt and an empty one an empty string, so tests can tell "never saved"
  // from "saved nothing".
  if (!in)
    return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool AppTest::Checked(HWND hwnd, UINT id) {
  return (GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

std::string AppTest::Caption(HWND hwnd, UINT id) {
  char text[64] = "";
  GetMenuStringA(GetMenu(hwnd), id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

void AppTest::ChangeThreeSettings(CMainWindow *w) {
  w->iDelay = 25;
  w->iNumBalls = 4321;
  w->iLeftFanOn = 0;
}

const std::string AppTest::kChangedFile =
    SettingsFileText(DefaultSettings({{"Display", 25}, {"BallCount", 4321}, {"LeftFan", 0}}));
