#include "tests/x11/sway_server.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/x11/png_image.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"

namespace x11test {
namespace {

constexpr char kSway[] = "/usr/bin/sway";
constexpr char kSwaymsg[] = "/usr/bin/swaymsg";
constexpr char kGrim[] = "/usr/bin/grim";

// The configuration: every output placed by name, nothing else of a desktop (no bar).
std::string Configuration(const std::vector<SwayOutput> &outputs) {
  std::string text;
  for (const SwayOutput &o : outputs)
    text += "output " + o.name + " resolution " + std::to_string(o.width) + "x" +
            std::to_string(o.height) + " position " + std::to_string(o.x) + " " +
            std::to_string(o.y) + "\n";
  return text;
}

// The first entry of the folder whose name starts with prefix and does not end with suffix
// to avoid; empty when there is none.
std::string EntryIn(const std::string &dir, const std::string &prefix, const std::string &avoid) {
  std::error_code ec;
  for (const auto &entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    const bool avoided = !avoid.empty() && name.size() >= avoid.size() &&
                         name.compare(name.size() - avoid.size(), avoid.size(), avoid) == 0;
    if (name.rfind(prefix, 0) == 0 && !avoided)
      return entry.path().string();
  }
  return "";
}

} // namespace

bool SwayServer::Installed() {
  return ::access(kSway, X_OK) == 0 && ::access(kSwaymsg, X_OK) == 0 && ::access(kGrim, X_OK) == 0;
}

std::unique_ptr<SwayServer> SwayServer::Start(const TestUser &user, const HostFolders &folders,
                                              const std::vector<SwayOutput> &outputs,
                                              std::string *why) {
  std::unique_ptr<SwayServer> sway(new SwayServer(user, folders));
  const std::string config = folders.home() + "/sway.conf";
  if (!WriteFile(config, Configuration(outputs)) ||
      (user.switched && ::chown(config.c_str(), user.uid, user.gid) != 0)) {
    *why = "cannot write sway's configuration";
    return nullptr;
  }
  ChildCommand command = sway->asUser(kSway, {"-c", config});
  // Headless, with no input devices, drawn by pixman so that grim can read the pixels back.
  command.env.push_back({"WLR_BACKENDS", "headless"});
  command.env.push_back({"WLR_LIBINPUT_NO_DEVICES", "1"});
  command.env.push_back({"WLR_RENDERER", "pixman"});
  command.env.push_back({"WAYLAND_DISPLAY", std::nullopt});
  command.stderrPath = folders.logs() + "/sway";
  sway->run_ = std::make_unique<ChildRun>(command);
  if (!sway->run_->started()) {
    *why = "sway did not start: " + sway->run_->error();
    return nullptr;
  }
  const bool up = WaitUntil([&] {
    const std::string socket = EntryIn(folders.runtime(), "wayland-", ".lock");
    sway->ipc_ = EntryIn(folders.runtime(), "sway-ipc.", "");
    if (socket.empty() || sway->ipc_.empty())
      return false;
    sway->display_ = std::filesystem::path(socket).filename().string();
    return !sway->activeOutputs().empty();
  });
  if (!up) {
    *why = "sway did not come up\n" + sway->log();
    return nullptr;
  }
  return sway;
}

SwayServer::~SwayServer() {
  if (run_ && run_->running()) {
    swaymsg({"exit"});
    run_->waitExit(kWaitMs);
  }
}

ChildCommand SwayServer::asUser(const std::string &program,
                                const std::vector<std::string> &args) const {
  ChildCommand command;
  command.args = user_.launcher();
  if (command.args.empty()) {
    command.program = program;
  } else {
    command.program = command.args.front();
    command.args.erase(command.args.begin());
    command.args.push_back(program);
  }
  command.args.insert(command.args.end(), args.begin(), args.end());
  // A session of that user on this compositor alone: nothing of the desktop running the tests.
  command.env = {
      {"HOME", folders_.home()},
      {"USER", user_.name},
      {"LOGNAME", user_.name},
      {"XDG_RUNTIME_DIR", folders_.runtime()},
      {"XDG_CONFIG_HOME", std::nullopt},
      {"XDG_SESSION_TYPE", std::nullopt},
      {"XDG_CURRENT_DESKTOP", std::nullopt},
      {"DISPLAY", std::nullopt},
      {"QT_QPA_PLATFORM", std::nullopt},
      {"WAYLAND_SOCKET", std::nullopt},
  };
  if (!display_.empty())
    command.env.push_back({"WAYLAND_DISPLAY", display_});
  if (!ipc_.empty())
    command.env.push_back({"SWAYSOCK", ipc_});
  command.cwd = folders_.home();
  return command;
}

std::optional<std::string> SwayServer::swaymsg(const std::vector<std::string> &args) {
  ChildCommand command = asUser(kSwaymsg, args);
  command.stdoutPath = folders_.logs() + "/swaymsg.out";
  command.stderrPath = folders_.logs() + "/swaymsg";
  if (RunToEnd(command, kWaitMs) != 0)
    return std::nullopt;
  return ReadFile(command.stdoutPath);
}

std::vector<std::string> SwayServer::activeOutputs() {
  std::vector<std::string> names;
  const std::optional<std::string> text = swaymsg({"-t", "get_outputs", "-r"});
  if (!text)
    return names;
  // swaymsg's JSON names each output once, as "name": "HEADLESS-n".
  const std::string key = "\"name\": \"";
  for (size_t at = text->find(key); at != std::string::npos; at = text->find(key, at + 1)) {
    const size_t start = at + key.size();
    const size_t end = text->find('"', start);
    if (end != std::string::npos)
      names.push_back(text->substr(start, end - start));
  }
  return names;
}

bool SwayServer::createOutput() {
  const size_t before = activeOutputs().size();
  return swaymsg({"create_output"}) && WaitUntil([&] { return activeOutputs().size() > before; });
}

std::optional<Image> SwayServer::screenshot(const std::string &output, bool withCursor) {
  std::vector<std::string> args = {"-o", output};
  if (withCursor)
    args.push_back("-c");
  args.push_back("-"); // to standard output, which this process writes
  ChildCommand command = asUser(kGrim, args);
  command.stdoutPath = folders_.logs() + "/shot-" + std::to_string(++shots_) + ".png";
  command.stderrPath = folders_.logs() + "/grim";
  if (RunToEnd(command, kWaitMs) != 0)
    return std::nullopt;
  return ReadPng(command.stdoutPath);
}

int SwayServer::connection() const {
  const std::string path = folders_.runtime() + "/" + display_;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (display_.empty() || path.size() >= sizeof(address.sun_path))
    return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // No close-on-exec: the child is to have it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SwayServer::command(const std::vector<std::string> &words) {
  return swaymsg(words).has_value();
}

std::string SwayServer::tree() {
  return swaymsg({"-t", "get_tree", "-r"}).value_or("");
}

void SwayServer::kill() {
  if (run_ && run_->sendSignal(SIGKILL))
    run_->waitExit(kWaitMs);
}

std::string SwayServer::log() const {
  return ReadFile(folders_.logs() + "/sway").value_or("");
}

} // namespace x11test
