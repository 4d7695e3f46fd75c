#include "platform/backend/qt/qt_backend.h"

#include "platform/backend/app_ids.h"
#include "platform/backend/qt/platform_choice.h"
#include "platform/backend/qt/qt_backend_impl.h"
#include "platform/backend/qt/session_bus.h"
#include "platform/backend/qt/x11_seam.h"

namespace {

// Qt's command line: the program's name only. Qt takes its own options (-platform, -display,
// -style, -reverse, ...) from wherever they stand, but every word after the name belongs to
// the program, whose first parameter alone picks the mode. QApplication keeps references to
// these for its whole life.
std::string g_qtName;
int g_qtArgc = 1;
char *g_qtArgv[] = {nullptr, nullptr};

} // namespace

std::unique_ptr<backend::Backend> CreateQtBackend(const char *programName, std::string *error) {
  std::string reason;
  if (QCoreApplication::instance()) {
    reason = "ravelon: a Qt application exists already";
  } else {
    // The choice holds the display check's connection until Qt has opened its own; then it
    // carries the surfaces' puts, rather than a connection opened anew.
    qtbackend::PlatformChoice choice = qtbackend::ChoosePlatform();
    if (choice.ok) {
      qtbackend::ForcePlatform(choice.platform);
      qtbackend::KeepSessionBusUnstarted();
      g_qtName = programName && *programName ? programName : "ravelon";
      g_qtArgc = 1;
      g_qtArgv[0] = g_qtName.data();
      auto app = std::make_unique<QApplication>(g_qtArgc, g_qtArgv);
      qtbackend::OfferPresentConnection(std::move(choice.hold));
      // Our layer decides when the program ends, not the last window closing.
      app->setQuitOnLastWindowClosed(false);
      // The desktop entry's name, which Wayland compositors take as the app_id.
      QGuiApplication::setDesktopFileName(QString::fromLatin1(backend::kApplicationId));
      qtbackend::WatchDisplayConnection();
      return std::make_unique<qtbackend::QtBackend>(std::move(app));
    }
    reason = "ravelon: cannot open a display (" + choice.reason + ")";
  }
  if (error)
    *error = reason;
  return nullptr;
}
