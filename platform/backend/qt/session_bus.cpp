#include "platform/backend/qt/session_bus.h"

#include <cstdlib>
#include <sys/stat.h>

namespace qtbackend {
namespace {

// A path that is never a listening socket: connecting to it fails at once.
constexpr char kNoBus[] = "unix:path=/dev/null";

bool IsSocket(const std::string &path) {
  struct stat st = {};
  return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

std::string Variable(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

} // namespace

std::string SessionBusStandIn(const SessionBusSources &sources) {
  if (!sources.address.empty())
    return "";
  if (!sources.runtimeDir.empty() && IsSocket(sources.runtimeDir + "/bus"))
    return "";
  return kNoBus;
}

void KeepSessionBusUnstarted() {
  const std::string standIn = SessionBusStandIn(
      {.address = Variable("DBUS_SESSION_BUS_ADDRESS"), .runtimeDir = Variable("XDG_RUNTIME_DIR")});
  if (!standIn.empty())
    ::setenv("DBUS_SESSION_BUS_ADDRESS", standIn.c_str(), 1);
}

} // namespace qtbackend
