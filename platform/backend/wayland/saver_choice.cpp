#include "platform/backend/wayland/saver_choice.h"

#include <cstdlib>

namespace waylandbackend {
namespace {

std::string Env(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

} // namespace

SaverBackend ChooseSaverBackend(const SaverDisplaySources &sources) {
  // QT_QPA_PLATFORM names where every window of ours goes; only a list that starts with
  // Wayland leaves the saver to the compositor's layer shell.
  if (!sources.qpaPlatform.empty() && sources.qpaPlatform.rfind("wayland", 0) != 0)
    return SaverBackend::Qt;
  if (!sources.waylandSocket.empty())
    return SaverBackend::LayerShellOnly;
  if (!sources.waylandDisplay.empty())
    return SaverBackend::LayerShell;
  return SaverBackend::Qt;
}

SaverBackend ChooseSaverBackend() {
  return ChooseSaverBackend(
      SaverDisplaySources{Env("QT_QPA_PLATFORM"), Env("WAYLAND_DISPLAY"), Env("WAYLAND_SOCKET")});
}

SaverLayer ChooseSaverLayer(const std::string &value) {
  return value == "background" ? SaverLayer::Background : SaverLayer::Overlay;
}

SaverLayer ChooseSaverLayer() {
  return ChooseSaverLayer(Env("RAVELON_SAVER_LAYER"));
}

} // namespace waylandbackend
