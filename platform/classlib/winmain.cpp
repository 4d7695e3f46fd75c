// The program's entry point: the command line recorded, the Qt backend set up, then the
// application object's InitInstance and Run.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/api/startup.h"
#include "platform/backend/qt/qt_backend.h"
#include "platform/classlib/cwinapp.h"

int main(int argc, char **argv) {
  platform::SetCommandLine(argc, argv);
  std::string error;
  std::unique_ptr<backend::Backend> screen = CreateQtBackend(argc, argv, &error);
  if (!screen) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  backend::SetBackend(screen.get());
  CWinApp *app = AfxGetApp();
  if (!app) {
    std::fputs("ravelon: the program has no application object\n", stderr);
    return 1;
  }
  int code = 0;
  if (app->InitInstance())
    code = app->Run();
  platform::ResetState();
  backend::SetBackend(nullptr);
  return code;
}
