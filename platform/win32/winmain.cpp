// The program's entry point on Windows: the application object's InitInstance and Run, and
// the exit code that Run gives. The command line is not taken from the arguments here: the
// program reads the whole line, program part included, from GetCommandLineA, as Windows gives
// it (the screen-saver settings start "...\ravelon.scr" /s, /p <handle>, /c or /a).
#include "platform/api/windows.h"
#include "platform/classlib/afxwin.h"

#include <mmsystem.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  CWinApp *app = AfxGetApp();
  if (!app)
    return 1;
  // The frame's hold sleeps in whole milliseconds: Windows' default timer, 15.6 ms a tick,
  // would stretch every hold to the next of its ticks.
  timeBeginPeriod(1);
  // InitInstance refusing to go on (the password request) ends the program at once, silently.
  const int code = app->InitInstance() ? app->Run() : 0;
  timeEndPeriod(1);
  return code;
}
