// The program's entry point on Windows: the application object's InitInstance and Run, and
// the exit code that Run gives. The command line is not taken from the arguments here: the
// program reads the whole line, program part included, from GetCommandLineA, as Windows gives
// it (the screen-saver settings start "...\ravelon.scr" /s, /p <handle>, /c or /a).
#include "platform/api/windows.h"
#include "platform/classlib/afxwin.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  CWinApp *app = AfxGetApp();
  if (!app)
    return 1;
  // InitInstance refusing to go on (the password request) ends the program at once, silently.
  if (!app->InitInstance())
    return 0;
  return app->Run();
}
