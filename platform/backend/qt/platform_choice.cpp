#include "platform/backend/qt/platform_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qtbackend {
namespace {

// An unset variable and an empty one both come back as an empty string, so callers test only for
// empty.
std::string Env(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

PlatformSources SourcesOfEnvironment() {
  PlatformSources sources;
  sources.qpaPlatform = Env("QT_QPA_PLATFORM");
  sources.x11Display = Env("DISPLAY");
  sources.waylandDisplay = Env("WAYLAND_DISPLAY");
  sources.waylandSocket = Env("WAYLAND_SOCKET");
  sources.sessionType = Env("XDG_SESSION_TYPE");
  sources.desktops = Env("XDG_CURRENT_DESKTOP") + Env("XDG_SESSION_DESKTOP");
  return sources;
}

QStringList PluginDirectories() {
  QStringList dirs;
  const std::string envPath = Env("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!envPath.empty())
    dirs << QString::fromLocal8Bit(envPath.c_str());
  for (const QString &path : QCoreApplication::libraryPaths())
    dirs << path + QStringLiteral("/platforms");
  dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  dirs.removeDuplicates();
  return dirs;
}

bool PluginHasKey(const QString &path, const QString &name) {
  // The metadata is read from the file without running the plugin's code. A file that is no Qt
  // plugin has none, which leaves the key list empty and the answer false.
  QPluginLoader loader(path);
  const QJsonArray keys =
      loader.metaData().value(QStringLiteral("MetaData")).toObject().value("Keys").toArray();
  for (const QJsonValue &key : keys) {
    if (key.toString().compare(name, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

// Looks for a platform plugin whose keys name the platform, without loading it. A plugin's
// file is usually named after its platform (libqxcb.so for "xcb"): those files are read first,
// so that a platform that is there costs one file, not every plugin's; the others are read
// only when none of those has the key.
bool PluginInstalled(const QString &name, const QStringList &dirs) {
  QStringList others;
  for (const QString &dirPath : dirs) {
    const QDir dir(dirPath);
    for (const QString &file : dir.entryList(QDir::Files)) {
      const QString path = dir.absoluteFilePath(file);
      if (!file.contains(name, Qt::CaseInsensitive))
        others << path;
      else if (PluginHasKey(path, name))
        return true;
    }
  }
  for (const QString &path : others) {
    if (PluginHasKey(path, name))
      return true;
  }
  return false;
}

// A socket handed over in WAYLAND_SOCKET serves one connection, Qt's: it is looked at, never
// connected to here.
bool HandedOverSocket(const std::string &text, std::string *reason) {
  char *end = nullptr;
  errno = 0;
  const long fd = std::strtol(text.c_str(), &end, 10);
  struct stat info = {};
  if (errno != 0 || end == text.c_str() || *end != '\0' || fd < 0 || fd > INT_MAX ||
      fstat(int(fd), &info) != 0 || !S_ISSOCK(info.st_mode)) {
    *reason = "WAYLAND_SOCKET names no open socket";
    return false;
  }
  return true;
}

bool WaylandReachable(std::string *reason) {
  if (const std::string socket = Env("WAYLAND_SOCKET"); !socket.empty())
    return HandedOverSocket(socket, reason);
  std::string name = Env("WAYLAND_DISPLAY");
  if (name.empty())
    name = "wayland-0";
  std::string path = name;
  if (name[0] != '/') {
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      *reason = "XDG_RUNTIME_DIR is not set";
      return false;
    }
    path = runtime + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  bool ok = path.size() < sizeof(address.sun_path);
  if (ok) {
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ok = fd >= 0 && connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    if (fd >= 0)
      close(fd);
  }
  if (!ok)
    *reason = "cannot connect to Wayland display " + name;
  return ok;
}

bool Usable(const std::string &entry, const QStringList &dirs, std::string *reason,
            DisplayHold *hold) {
  const std::string name = entry.substr(0, entry.find(':'));
  if (name.empty()) {
    *reason = "no platform named";
    return false;
  }
  if (!PluginInstalled(QString::fromStdString(name), dirs)) {
    *reason = "the Qt platform plugin \"" + name + "\" is not installed";
    return false;
  }
  if (name == "xcb")
    return X11Reachable(reason, hold);
  if (name.rfind("wayland", 0) == 0)
    return WaylandReachable(reason);
  return true;
}

} // namespace

std::string PlatformList(const PlatformSources &sources) {
  if (!sources.qpaPlatform.empty())
    return sources.qpaPlatform;
  // A Wayland compositor named or handed over, and no X server: Wayland is the desktop.
  if (sources.x11Display.empty() &&
      (!sources.waylandDisplay.empty() || !sources.waylandSocket.empty()))
    return "wayland";
  // Qt's own default on Linux, with the session type able to move Wayland first.
  if (sources.sessionType == "wayland" &&
      !QByteArray::fromStdString(sources.desktops).toLower().contains("gnome"))
    return "wayland;xcb";
  return "xcb";
}

PlatformChoice ChoosePlatform() {
  PlatformChoice choice;
  const QStringList dirs = PluginDirectories();
  const QStringList entries =
      QString::fromStdString(PlatformList(SourcesOfEnvironment())).split(';', Qt::SkipEmptyParts);
  std::string reasons;
  for (const QString &entry : entries) {
    std::string reason;
    const std::string text = entry.trimmed().toStdString();
    if (Usable(text, dirs, &reason, &choice.hold)) {
      choice.ok = true;
      choice.platform = text;
      return choice;
    }
    if (entries.size() > 1)
      reason = text.substr(0, text.find(':')) + ": " + reason;
    reasons += (reasons.empty() ? "" : "; ") + reason;
  }
  choice.reason = reasons.empty() ? "no platform named" : reasons;
  return choice;
}

void ForcePlatform(const std::string &platform) {
  setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

} // namespace qtbackend
