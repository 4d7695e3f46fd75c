#include "tests/x11/sway_session.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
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
constexpr char kWtype[] = "/usr/bin/wtype";

// Sway reads its configuration and makes its outputs a moment after its sockets appear.
constexpr int kStartMs = 3 * kWaitMs;

std::string Mode(const SwayOutput &output) {
  return std::to_string(output.width) + "x" + std::to_string(output.height);
}

std::string OutputLine(const SwayOutput &output) {
  return "output " + output.name + " resolution " + Mode(output) + " position " +
         std::to_string(output.x) + " " + std::to_string(output.y) + "\n";
}

// Our own configuration, not the packaged one: no bar, no wallpaper program, no X server, our
// outputs, and the test client's window floating as a dialog would. The cursor stays shown.
std::string Config() {
  std::string config = "xwayland disable\n"
                       "for_window [app_id=\"ravelon-test-window\"] floating enable\n";
  for (const SwayOutput &output : SwaySession::StartOutputs())
    config += OutputLine(output);
  return config + OutputLine(SwaySession::AddedOutput());
}

// The Wayland socket sway made in the runtime directory (a name of its own choosing).
std::string WaylandSocketIn(const std::string &runtime) {
  std::error_code ec;
  for (const auto &entry : std::filesystem::directory_iterator(runtime, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("wayland-") && !name.ends_with(".lock") && entry.is_socket(ec))
      return name;
  }
  return "";
}

} // namespace

const std::vector<SwayOutput> &SwaySession::StartOutputs() {
  static const std::vector<SwayOutput> outputs = {{"HEADLESS-1", 0, 0, 640, 480},
                                                  {"HEADLESS-2", 640, 0, 800, 600}};
  return outputs;
}

const SwayOutput &SwaySession::AddedOutput() {
  // Below the first, narrower than it: the room grows downwards, and a part of it lies on no
  // output at all.
  static const SwayOutput output = {"HEADLESS-3", 0, 480, 480, 360};
  return output;
}

std::string SwaySession::Missing() {
  std::string missing;
  for (const char *program : {kSway, kSwaymsg, kGrim, kWtype}) {
    if (::access(program, X_OK) != 0)
      missing += (missing.empty() ? "" : ", ") + std::string(program);
  }
  return missing;
}

std::vector<EnvChange> SwaySession::environment() const {
  auto unlessEmpty = [](const std::string &value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
  };
  return user_.sessionEnvironment(
      folders_.home(), folders_.runtime(),
      {{"WAYLAND_DISPLAY", unlessEmpty(waylandDisplay_)}, {"SWAYSOCK", unlessEmpty(swaySocket_)}});
}

ChildCommand SwaySession::asUser(const std::string &program,
                                 const std::vector<std::string> &args) const {
  return user_.command(program, args, environment(), folders_.home());
}

std::unique_ptr<SwaySession> SwaySession::Start(const TestUser &user, const HostFolders &folders,
                                                std::string *why) {
  if (const std::string missing = Missing(); !missing.empty()) {
    *why = "missing " + missing + " (scripts/install-deps.sh installs sway, grim and wtype)";
    return nullptr;
  }
  std::unique_ptr<SwaySession> session(new SwaySession(user, folders));
  const std::string config = folders.home() + "/sway-config";
  if (!WriteFile(config, Config())) {
    *why = "cannot write " + config;
    return nullptr;
  }
  ChildCommand command = session->asUser(kSway, {"--config", config});
  // Outputs without a screen, drawn on the CPU so that grim reads back exact pixels, and no
  // input devices but the virtual ones the tests make.
  command.env.push_back({"WLR_BACKENDS", "headless"});
  command.env.push_back({"WLR_HEADLESS_OUTPUTS", std::to_string(StartOutputs().size())});
  command.env.push_back({"WLR_LIBINPUT_NO_DEVICES", "1"});
  command.env.push_back({"WLR_RENDERER", "pixman"});
  command.stdoutPath = folders.logs() + "/sway.out";
  command.stderrPath = folders.logs() + "/sway";
  session->run_ = std::make_unique<ChildRun>(command);
  if (!session->run_->started()) {
    *why = "sway did not start: " + session->run_->error();
    return nullptr;
  }
  // The launcher execs sway in the same process: the IPC socket is named after that pid.
  const std::string ipc = folders.runtime() + "/sway-ipc." + std::to_string(user.uid) + "." +
                          std::to_string(session->run_->pid()) + ".sock";
  const bool sockets = WaitUntil(
      [&] {
        session->waylandDisplay_ = WaylandSocketIn(folders.runtime());
        return !session->waylandDisplay_.empty() && ::access(ipc.c_str(), F_OK) == 0;
      },
      kStartMs);
  if (!sockets) {
    *why = "sway did not open its sockets in " + folders.runtime() + ": sway " +
           session->run_->describe() + session->log();
    return nullptr;
  }
  session->swaySocket_ = ipc;
  if (!WaitUntil([&] { return session->outputs() == StartOutputs(); }, kStartMs)) {
    *why = "sway did not lay out its outputs as configured" + session->log();
    return nullptr;
  }
  return session;
}

SwaySession::~SwaySession() {
  if (run_ && run_->running() && msg({"exit"}))
    run_->waitExit(kWaitMs);
}

bool SwaySession::msg(const std::vector<std::string> &args, std::string *reply) const {
  ChildCommand command = asUser(kSwaymsg, args);
  const std::string out = folders_.logs() + "/swaymsg-" + std::to_string(++runs_);
  command.stdoutPath = out;
  command.stderrPath = out + ".err";
  const bool ok = RunToEnd(command, kWaitMs) == 0;
  if (reply)
    *reply = ReadFile(out).value_or("");
  return ok;
}

std::vector<SwayOutput> SwaySession::outputs() const {
  std::string reply;
  if (!msg({"--raw", "-t", "get_outputs"}, &reply))
    return {};
  std::vector<SwayOutput> found;
  for (const QJsonValue &value :
       QJsonDocument::fromJson(QByteArray::fromStdString(reply)).array()) {
    const QJsonObject output = value.toObject();
    if (!output["active"].toBool())
      continue;
    const QJsonObject rect = output["rect"].toObject();
    found.push_back({output["name"].toString().toStdString(), rect["x"].toInt(), rect["y"].toInt(),
                     rect["width"].toInt(), rect["height"].toInt()});
  }
  std::sort(found.begin(), found.end(),
            [](const SwayOutput &a, const SwayOutput &b) { return a.name < b.name; });
  return found;
}

std::optional<Image> SwaySession::shot(const std::string &output, bool withCursor) const {
  std::vector<std::string> args;
  if (withCursor)
    args.push_back("-c");
  args.insert(args.end(), {"-o", output, "-t", "png", "-"});
  ChildCommand command = asUser(kGrim, args);
  const std::string png = folders_.logs() + "/grim-" + std::to_string(++runs_) + ".png";
  command.stdoutPath = png;
  command.stderrPath = png + ".err";
  if (RunToEnd(command, kWaitMs) != 0)
    return std::nullopt;
  std::optional<Image> image = ReadPng(png);
  std::error_code ec;
  std::filesystem::remove(png, ec);
  return image;
}

bool SwaySession::typeKey(const std::string &key) const {
  // With no keyboard but the virtual ones, the seat has none until wtype makes its own, and a
  // key typed at once can reach a client before it has a keyboard object to take it: wtype
  // waits a moment between the two.
  ChildCommand command = asUser(kWtype, {"-s", "300", "-k", key});
  command.stderrPath = folders_.logs() + "/wtype-" + std::to_string(++runs_);
  return RunToEnd(command, kWaitMs) == 0;
}

bool SwaySession::addOutput(std::string *why) {
  if (!msg({"create_output"})) {
    *why = "swaymsg create_output failed";
    return false;
  }
  std::vector<SwayOutput> want = StartOutputs();
  want.push_back(AddedOutput());
  if (!WaitUntil([&] { return outputs() == want; }, kStartMs)) {
    *why = "sway did not lay out the added output as configured" + log();
    return false;
  }
  return true;
}

int SwaySession::connection() const {
  const std::string path = folders_.runtime() + "/" + waylandDisplay_;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (waylandDisplay_.empty() || path.size() >= sizeof(address.sun_path))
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

void SwaySession::kill() {
  if (run_ && run_->sendSignal(SIGKILL))
    run_->waitExit(kWaitMs);
}

std::string SwaySession::log() const {
  return "\n--- sway ---\n" + ReadFile(folders_.logs() + "/sway").value_or("");
}

} // namespace x11test
