#include "tests/windows/wine_session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace winetest {
namespace {

WineSession *g_session = nullptr;

// Wine's first start fills the prefix: slow on a loaded machine, but bounded.
constexpr int kBootTimeoutMs = 240000;
constexpr int kToolTimeoutMs = 30000;
constexpr char kDebianWine64[] = "/usr/lib/wine/wine64";

std::string FindInPath(const std::string &name) {
  const char *path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return "";
}

} // namespace

// Wine takes only an absolute WINEPREFIX.
WineSession::WineSession(std::string buildDir, std::string i686Dir)
    : buildDir_(std::filesystem::absolute(buildDir).lexically_normal().string()),
      i686Dir_(std::filesystem::absolute(i686Dir).lexically_normal().string()) {
  g_session = this;
}

WineSession &WineSession::Get() {
  return *g_session;
}

std::string WineSession::missingProgram() const {
  for (const std::string &file : {exe(), scr()}) {
    if (::access(file.c_str(), R_OK) != 0)
      return file;
  }
  return "";
}

// Wine names the user's profile folder after the account that runs it.
std::string WineSession::appData() const {
  std::error_code ec;
  for (const auto &entry : std::filesystem::directory_iterator(prefix() + "/drive_c/users", ec)) {
    const std::string roaming = entry.path().string() + "/AppData/Roaming";
    if (entry.path().filename() != "Public" && std::filesystem::is_directory(roaming, ec))
      return roaming;
  }
  return "";
}

std::string WineSession::localAppData() const {
  const std::string roaming = appData();
  return roaming.empty() ? "" : std::filesystem::path(roaming).parent_path().string() + "/Local";
}

std::vector<x11test::EnvChange> WineSession::Environment() const {
  return {
      {"DISPLAY", server_ ? std::optional(server_->display()) : std::nullopt},
      {"XAUTHORITY", std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
      {"WINEPREFIX", prefix()},
      {"WINEDEBUG", "-all"},
      {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},
      {"HOME", buildDir_ + "/wine-home"},
      {"XDG_CONFIG_HOME", buildDir_ + "/wine-home/.config"},
      {"XDG_DATA_HOME", buildDir_ + "/wine-home/.local/share"},
  };
}

std::string WineSession::WindowsPath(const std::string &path) {
  std::string windows = "Z:" + std::filesystem::absolute(path).lexically_normal().string();
  for (char &c : windows) {
    if (c == '/')
      c = '\\';
  }
  return windows;
}

bool WineSession::RunTool(const std::string &program, const std::vector<std::string> &args,
                          int timeoutMs) {
  x11test::ChildCommand command;
  command.program = program;
  command.args = args;
  command.env = Environment();
  command.stdoutPath = buildDir_ + "/wine-home/tool.log";
  command.stderrPath = buildDir_ + "/wine-home/tool.err";
  return x11test::RunToEnd(command, timeoutMs) == 0;
}

bool WineSession::MakePrefix(std::string *why) {
  std::error_code ec;
  std::filesystem::create_directories(buildDir_ + "/wine-home", ec);
  // A server left on the prefix by an interrupted run would keep the old prefix's state.
  if (std::filesystem::exists(prefix(), ec))
    RunTool(wineserver_, {"-k"}, kToolTimeoutMs);
  serverKept_ = false;
  std::filesystem::remove_all(prefix(), ec);
  std::filesystem::remove_all(buildDir_ + "/wine-home", ec);
  std::filesystem::create_directories(buildDir_ + "/wine-home", ec);
  std::filesystem::create_directories(prefix(), ec);
  // One server for the whole run, from the first start on: every later start of a program
  // skips Wine's own start-up.
  if (!RunTool(wineserver_, {"-p"}, kToolTimeoutMs)) {
    *why = "wineserver -p did not start in " + prefix() + ": " + ToolErrors();
    return false;
  }
  serverKept_ = true;
  if (!RunTool(wineboot_, {"-i"}, kBootTimeoutMs)) {
    *why = "wineboot -i did not make the prefix " + prefix() + ": " + ToolErrors();
    return false;
  }
  return true;
}

std::string WineSession::ToolErrors() const {
  std::ifstream in(buildDir_ + "/wine-home/tool.err");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.empty() ? "(nothing on its standard error)"
                     : all.substr(all.size() > 2000 ? all.size() - 2000 : 0);
}

void WineSession::SetUp() {
  if (!missingProgram().empty())
    return; // every test skips: nothing to start Wine for
  wine_ = FindInPath("wine");
  // Debian keeps the loaders out of PATH; without wine32, wine is the 64-bit one.
  wine64_ = FindInPath("wine64");
  if (wine64_.empty())
    wine64_ = ::access(kDebianWine64, X_OK) == 0 ? kDebianWine64 : wine_;
  wineboot_ = FindInPath("wineboot");
  wineserver_ = FindInPath("wineserver");
  if (wine_.empty() || wineboot_.empty() || wineserver_.empty()) {
    failure_ = "wine, wineboot or wineserver is not installed (scripts/install-windows-deps.sh)";
    return;
  }
  std::string why;
  server_ = x11test::XvfbServer::Start(&why);
  if (!server_) {
    failure_ = why;
    return;
  }
  x_ = std::make_unique<x11test::XClient>(server_->display());
  if (!x_->ok()) {
    failure_ = "cannot connect to Xvfb at " + server_->display();
    return;
  }
  // Wine's first start in a new prefix has been seen to fail once on a loaded machine and work
  // at once when run again: a second start from nothing is tried before the run fails.
  if (!MakePrefix(&failure_) && !MakePrefix(&failure_))
    return;
  failure_.clear();
  // With no window manager on the server, Wine draws the caption and frame itself and moves
  // and sizes its X windows as the Windows ones: a maximised window then fills the screen.
  if (!RunTool(wine_,
               {"reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", "/f"},
               kToolTimeoutMs)) {
    failure_ = "cannot set Wine's X11 driver to unmanaged windows";
    return;
  }
}

void WineSession::TearDown() {
  if (serverKept_)
    RunTool(wineserver_, {"-k"}, kToolTimeoutMs);
  x_.reset();
  server_.reset();
}

} // namespace winetest
