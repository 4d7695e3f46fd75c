/*
 * Runs a headless weston as a child process and takes pictures of its output with weston's own
 * screenshot client. Start hands back a server only once the socket file exists, so a client
 * launched afterwards has something to connect to. Screenshot then runs a second child against the
 * same socket name and reads the PNG it leaves behind. The scratch is held by reference and must
 * outlive the server.
 */
#include "tests/x11/weston_server.h"

#include <filesystem>
#include <unistd.h>

#include "tests/x11/png_image.h"
#include "tests/x11/ravelon_on_x.h"

namespace x11test {
namespace {

constexpr char kWeston[] = "/usr/bin/weston";
constexpr char kScreenshooter[] = "/usr/bin/weston-screenshooter";
constexpr char kSocket[] = "ravelon-test";

} // namespace

bool WestonServer::Installed() {
  return ::access(kWeston, X_OK) == 0 && ::access(kScreenshooter, X_OK) == 0;
}

const char *WestonServer::Socket() {
  return kSocket;
}

std::unique_ptr<WestonServer> WestonServer::Start(const Scratch &scratch, int width, int height,
                                                  std::string *why) {
  ChildCommand command;
  command.program = kWeston;
  // Screenshots need a renderer that keeps pixels (pixman) and weston's debug protocols.
  command.args = {"--backend=headless-backend.so",
                  std::string("--socket=") + kSocket,
                  "--width=" + std::to_string(width),
                  "--height=" + std::to_string(height),
                  "--use-pixman",
                  "--debug"};
  command.env = ProgramEnvironment(scratch, std::nullopt);
  command.cwd = scratch.work();
  command.stderrPath = scratch.logs() + "/weston";
  auto run = std::make_unique<ChildRun>(command);
  if (!run->started()) {
    *why = "weston did not start: " + run->error();
    return nullptr;
  }
  const std::string socket = scratch.runtime() + "/" + kSocket;
  if (!WaitUntil([&] { return ::access(socket.c_str(), F_OK) == 0; })) {
    *why = "weston did not open its socket\n" + ReadFile(scratch.logs() + "/weston").value_or("");
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<WestonServer>(new WestonServer(scratch, std::move(run)));
}

std::optional<Image> WestonServer::Screenshot() {
  // The screenshooter names its file after the time, in its working directory.
  const std::string dir = scratch_.logs() + "/screenshot";
  std::error_code ec;
  // The loop below takes the first PNG it meets, so an earlier picture has to go first. If the
  // directory survives the removal, create_directory returns false and no stale picture is read.
  std::filesystem::remove_all(dir, ec);
  if (!std::filesystem::create_directory(dir, ec))
    return std::nullopt;
  ChildCommand command;
  command.program = kScreenshooter;
  command.env = ProgramEnvironment(scratch_, std::nullopt);
  command.env.push_back({"WAYLAND_DISPLAY", kSocket});
  command.cwd = dir;
  command.stderrPath = scratch_.logs() + "/screenshooter";
  // An empty optional also compares unequal to 0, so a run without an exit status fails just as a
  // nonzero status does.
  if (RunToEnd(command, kWaitMs) != 0)
    return std::nullopt;
  for (const auto &entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".png")
      return ReadPng(entry.path().string());
  }
  return std::nullopt;
}

} // namespace x11test
