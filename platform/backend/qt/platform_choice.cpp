#include "platform/backend/qt/platform_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace qtbackend {
namespace {

std::string Env(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

bool IsPlatformOption(const char *arg) {
  return std::strcmp(arg, "-platform") == 0 || std::strcmp(arg, "--platform") == 0;
}

// The value of the last "-name value" pair on the command line, as Qt reads it.
std::string Argument(int argc, char **argv, const char *name) {
  std::string value;
  const std::string single = std::string("-") + name;
  const std::string twin = std::string("--") + name;
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] && (single == argv[i] || twin == argv[i]))
      value = argv[++i] ? argv[i] : "";
  }
  return value;
}

std::string PlatformList(int argc, char **argv) {
  std::string list = Argument(argc, argv, "platform");
  if (!list.empty())
    return list;
  list = Env("QT_QPA_PLATFORM");
  if (!list.empty())
    return list;
  // Qt's own default on Linux, with the session type able to move Wayland first.
  const std::string session = Env("XDG_SESSION_TYPE");
  if (session == "wayland") {
    QByteArray desktops = (Env("XDG_CURRENT_DESKTOP") + Env("XDG_SESSION_DESKTOP")).c_str();
    if (!desktops.toLower().contains("gnome"))
      return "wayland;xcb";
  }
  return "xcb";
}

QStringList PluginDirectories(int argc, char **argv) {
  QStringList dirs;
  const std::string argPath = Argument(argc, argv, "platformpluginpath");
  if (!argPath.empty())
    dirs << QString::fromLocal8Bit(argPath.c_str());
  const std::string envPath = Env("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!envPath.empty())
    dirs << QString::fromLocal8Bit(envPath.c_str());
  for (const QString &path : QCoreApplication::libraryPaths())
    dirs << path + QStringLiteral("/platforms");
  dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  dirs.removeDuplicates();
  return dirs;
}

// Looks for a platform plugin whose keys name the platform, without loading it.
bool PluginInstalled(const QString &name, const QStringList &dirs) {
  for (const QString &dirPath : dirs) {
    QDir dir(dirPath);
    for (const QString &file : dir.entryList(QDir::Files)) {
      QPluginLoader loader(dir.absoluteFilePath(file));
      const QJsonArray keys =
          loader.metaData().value(QStringLiteral("MetaData")).toObject().value("Keys").toArray();
      for (const QJsonValue &key : keys) {
        if (key.toString().compare(name, Qt::CaseInsensitive) == 0)
          return true;
      }
    }
  }
  return false;
}

bool X11Reachable(int argc, char **argv, std::string *reason) {
  std::string display = Argument(argc, argv, "display");
  if (display.empty())
    display = Env("DISPLAY");
  if (display.empty()) {
    *reason = "DISPLAY is not set";
    return false;
  }
  xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (!ok)
    *reason = "cannot connect to X server " + display;
  return ok;
}

bool WaylandReachable(std::string *reason) {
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

bool Usable(const std::string &entry, int argc, char **argv, const QStringList &dirs,
            std::string *reason) {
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
    return X11Reachable(argc, argv, reason);
  if (name.rfind("wayland", 0) == 0)
    return WaylandReachable(reason);
  return true;
}

} // namespace

PlatformChoice ChoosePlatform(int argc, char **argv) {
  PlatformChoice choice;
  const QStringList dirs = PluginDirectories(argc, argv);
  const QStringList entries =
      QString::fromStdString(PlatformList(argc, argv)).split(';', Qt::SkipEmptyParts);
  std::string reasons;
  for (const QString &entry : entries) {
    std::string reason;
    const std::string text = entry.trimmed().toStdString();
    if (Usable(text, argc, argv, dirs, &reason)) {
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

void ForcePlatform(const std::string &platform, int &argc, char **argv) {
  setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  int kept = argc > 0 ? 1 : 0;
  for (int i = kept; i < argc; ++i) {
    if (argv[i] && IsPlatformOption(argv[i]) && i + 1 < argc) {
      ++i;
      continue;
    }
    argv[kept++] = argv[i];
  }
  if (kept < argc)
    argv[kept] = nullptr;
  argc = kept;
}

} // namespace qtbackend
