// The program's entry point: the command line recorded, then the application object's
// InitInstance and Run (in a folder of its own when the desktop menu starts it). The backend
// opens at the first call that needs a window system, so a run that ends before any window (the
// password request, /a) needs no display at all; by then the run mode is known, and the
// full-screen saver on a Wayland compositor with a layer shell gets the Wayland backend,
// everything else Qt.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "leak_check.h"
#include "menu_folder.h"
#include "platform/api/session_end.h"
#include "platform/api/startup.h"
#include "platform/backend/qt/qt_backend.h"
#include "platform/classlib/afxwin.h"
#include "sim/runmode.h"
#if RAVELON_WAYLAND_SAVER
#include "platform/backend/wayland/saver_choice.h"
#include "platform/backend/wayland/wayland_backend.h"
#endif

namespace {

// Nothing can be shown without a display: one line, and the status that says so.
[[noreturn]] void EndForNoDisplay(const std::string &error) {
  std::fprintf(stderr, "%s\n", error.c_str());
  std::exit(1);
}

#if RAVELON_WAYLAND_SAVER
// The saver's layer surfaces where the compositor has the layer shell; null where it has none
// and Qt may still reach it.
std::unique_ptr<backend::Backend> OpenLayerShellSaver() {
  using waylandbackend::SaverBackend;
  const SaverBackend choice = waylandbackend::ChooseSaverBackend();
  if (choice == SaverBackend::Qt)
    return nullptr;
  const bool background =
      waylandbackend::ChooseSaverLayer() == waylandbackend::SaverLayer::Background;
  WaylandSaverResult result = CreateWaylandSaverBackend(background);
  if (result.backend)
    return std::move(result.backend);
  // A socket handed over is gone once connected to: Qt could not reach that compositor. Nor
  // can Qt draw behind other windows.
  if ((choice == SaverBackend::LayerShellOnly && result.connected) || background)
    EndForNoDisplay(result.error);
  return nullptr;
}
#endif

} // namespace

int main(int argc, char **argv) {
  // Before anything reads the working directory; the command line means the same either way.
  if (const std::string problem = platform::EnterMenuFolder(); !problem.empty())
    std::fprintf(stderr, "ravelon: %s; working in the folder it was started in\n", problem.c_str());
  platform::SetCommandLine(argc, argv);
  platform::WatchSessionEnd();
  CWinApp *app = AfxGetApp();
  if (!app) {
    std::fputs("ravelon: the program has no application object\n", stderr);
    return 1;
  }
  std::unique_ptr<backend::Backend> screen;
  const char *programName = argc > 0 ? argv[0] : nullptr;
  backend::SetBackendOpener([&screen, programName]() -> backend::Backend * {
#if RAVELON_WAYLAND_SAVER
    if (bScreenSaverMode)
      if ((screen = OpenLayerShellSaver()))
        return screen.get();
#endif
    std::string error;
    screen = CreateQtBackend(programName, &error);
    if (!screen)
      EndForNoDisplay(error);
    return screen.get();
  });
  int code = 0;
  if (app->InitInstance())
    code = app->Run();
  if (const int signal = platform::TerminationSignal(); signal != 0) {
    // Closed and saved at the signal's request: the process still ends by that signal, as
    // its sender and the shell expect (a script stops at Ctrl+C; $? is 128 + the signal),
    // and by the first one, whatever others came since.
    std::fflush(nullptr);
    CheckLeaksBeforeSignalEnd();
    platform::EndProcessBySignal(signal);
  }
  platform::ResetState();
  backend::SetBackendOpener(nullptr);
  backend::SetBackend(nullptr);
  return code;
}
