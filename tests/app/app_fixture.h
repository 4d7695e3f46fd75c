// Main-window tests per run mode: the run mode set as start-up sets it (with a host window for
// preview mode), and a main window whose object outlives its window, so that a test can still
// look at its state once the window has closed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/support/program_fixture.h"

enum class RunMode { Application, Configuration, Preview, Saver };

const char *RunModeName(RunMode mode);

// Keeps its object when the window goes, instead of deleting it; the test deletes it.
class KeptMainWindow : public CMainWindow {
public:
  using CMainWindow::CMainWindow;
  bool bGone = false; // the window was destroyed

protected:
  void PostNcDestroy() override { bGone = true; }
};

class AppTest : public ProgramTest {
public:
  static constexpr uintptr_t kHost = 4242; // the preview host's window-system id

protected:
  void TearDown() override;

  // Sets the run-mode data as start-up would for `mode`; preview mode gets a live host window
  // whose outer size is width x height.
  void SetMode(RunMode mode, int width = 640, int height = 480);
  // SetMode, then a kept main window on a screen (and full-screen client area) of that size,
  // run to its first frame unless `pump` is false.
  KeptMainWindow *MakeKept(RunMode mode, int width = 640, int height = 480, bool pump = true);
  HWND Hwnd() const { return kept_ ? kept_->m_hWnd : nullptr; }

  // Dispatches until the message loop would end; true when it did (the quit message came).
  bool PumpToQuit(int limit = 100000);
  // The settings file's bytes, or nothing when there is no file.
  std::optional<std::string> SettingsBytes() const;

  // Three settings changed during a run, and the settings file that a save then writes.
  static void ChangeThreeSettings(CMainWindow *w);
  static const std::string kChangedFile;

  // Menu state of the main window.
  static bool Checked(HWND hwnd, UINT id);
  static std::string Caption(HWND hwnd, UINT id);

  std::unique_ptr<KeptMainWindow> kept_;
  // Layouts and airflow draw from a known sequence.
  ScriptedRand rand_{{}, 0};
};
