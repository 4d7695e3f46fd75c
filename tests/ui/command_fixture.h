// A fixture for the menu commands: the main window made, run past its start-up and halted, menu
// picks run to the end of their command, and what the command's dialog showed when it opened.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "res/dialogids.h"
#include "tests/support/program_fixture.h"

class CommandTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeHalted();
  }

  // Makes the main window and runs it past the start-up timer, which would otherwise set the
  // simulation going in mid-test; then halts it with Stop.
  void MakeHalted() {
    w = MakeWindow();
    RunFor(400);
    w->OnStop();
    Pump();
    if (!w->bStop)
      ADD_FAILURE() << "the simulation should be halted";
  }

  // What the dialog showed when it came up, and the pause flag at that moment.
  struct Shown {
    std::string title;
    std::string text, text2; // fields 101 and 102
    int focus = 0;
    const platform::DialogTemplate *dialog = nullptr;
    bool stopped = false;
    int dialogs = 0;
  };

  // Picks the command from the menu bar and dispatches until it has returned; `answer` acts
  // on its dialog. False if no dialog came up.
  bool Pick(UINT command, const std::function<void(HWND)> &answer) {
    bool answered = false;
    screen().ScriptDialog([&, answer](HWND d) {
      const auto *native = screen().Find(d);
      shown.title = native->title;
      shown.text = screen().ControlText(d, IDC_NUMBER);
      shown.text2 = screen().ControlText(d, IDC_NUMBER2);
      shown.focus = native->focusedControl;
      shown.dialog = native->dialog;
      shown.stopped = w->bStop;
      shown.dialogs++;
      answer(d);
      answered = true;
    });
    screen().PickMenu(w->m_hWnd, command);
    // The dialog runs inside the command, so this holds once the command has returned.
    return PumpUntil([&] { return answered; });
  }

  // Types the texts into fields 101 and 102 (those given) and presses OK.
  bool PickAndType(UINT command, const std::string &text, const char *text2 = nullptr) {
    return Pick(command, [&, text, text2](HWND d) {
      screen().TypeText(d, IDC_NUMBER, text);
      if (text2)
        screen().TypeText(d, IDC_NUMBER2, text2);
      screen().ClickButton(d, IDOK);
    });
  }

  // Starts the frame cycle and lets a few frames run.
  void StartRunning() {
    w->OnStop();
    Pump(20);
    ASSERT_FALSE(w->bStop);
  }

  // True when the frame cycle comes to rest by itself.
  bool ComesToRest() { return Pump(2000) < 2000; }

  // The settings and the time step.
  static auto Settings(const CMainWindow &m) { return std::make_tuple(ValuesOf(m), m.fTime); }

  CMainWindow *w = nullptr;
  Shown shown;
};
