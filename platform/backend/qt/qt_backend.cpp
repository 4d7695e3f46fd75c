#include "platform/backend/qt/qt_backend.h"

#include "platform/backend/qt/display_watch.h"
#include "platform/backend/qt/platform_choice.h"
#include "platform/backend/qt/qt_backend_impl.h"

std::unique_ptr<backend::Backend> CreateQtBackend(int &argc, char **argv, std::string *error) {
  std::string reason;
  if (QCoreApplication::instance()) {
    reason = "ravelon: a Qt application exists already";
  } else {
    // The choice holds the display check's connection until Qt has opened its own.
    const qtbackend::PlatformChoice choice = qtbackend::ChoosePlatform(argc, argv);
    if (choice.ok) {
      qtbackend::ForcePlatform(choice.platform, argc, argv);
      auto app = std::make_unique<QApplication>(argc, argv);
      // Our layer decides when the program ends, not the last window closing.
      app->setQuitOnLastWindowClosed(false);
      qtbackend::WatchDisplayConnection();
      return std::make_unique<qtbackend::QtBackend>(std::move(app));
    }
    reason = "ravelon: cannot open a display (" + choice.reason + ")";
  }
  if (error)
    *error = reason;
  return nullptr;
}
