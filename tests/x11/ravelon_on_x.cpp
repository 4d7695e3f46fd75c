#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/poll_until.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

constexpr char kXdotool[] = "/usr/bin/xdotool";

} // namespace

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs) {
  // With a poll every 20 ms, the default 5000 ms allows at most about 250 checks.
  return x11test::PollUntil(condition, timeoutMs, 20);
}

std::vector<EnvChange> ProgramEnvironment(const Scratch &scratch,
                                          const std::optional<std::string> &display) {
  // Only our server, at a ratio of one, with no desktop's settings of the machine running us.
  std::vector<EnvChange> env = {
      {"DISPLAY", display},
      {"QT_QPA_PLATFORM", display ? std::optional<std::string>("xcb") : std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
      {"XDG_SESSION_TYPE", std::nullopt},
      {"XAUTHORITY", std::nullopt},
      {"QT_SCALE_FACTOR", std::nullopt},
      {"QT_SCREEN_SCALE_FACTORS", std::nullopt},
      {"QT_ENABLE_HIGHDPI_SCALING", std::nullopt},
      {"QT_QPA_PLATFORMTHEME", std::nullopt},
      {"HOME", scratch.home()},
      {"XDG_CONFIG_HOME", scratch.config()},
      {"XDG_RUNTIME_DIR", scratch.runtime()},
  };
  env.insert(env.end(), kSessionLocale.begin(), kSessionLocale.end());
  return env;
}

void RavelonOnX::SetUp() {
  ASSERT_TRUE(scratch_.ok()) << "cannot make the scratch folders";
  std::string why;
  server_ = XvfbServer::Start(&why, serverOptions_);
  if (!server_ && XvfbServer::Program().empty())
    GTEST_SKIP() << why << ": these tests need an X server of their own (apt install xvfb)";
  ASSERT_TRUE(server_) << why;
  x_ = std::make_unique<XClient>(server_->display());
  ASSERT_TRUE(x_->ok()) << "cannot connect to Xvfb at " << server_->display();
}

std::unique_ptr<ChildRun> RavelonOnX::Launch(const std::vector<std::string> &args,
                                             const std::vector<EnvChange> &env) {
  ++runs_;
  ChildCommand command;
  command.program = program_;
  command.args = args;
  command.env = ProgramEnvironment(scratch_, server_->display());
  for (const EnvChange &change : env) {
    std::erase_if(command.env, [&](const EnvChange &c) { return c.name == change.name; });
    command.env.push_back(change);
  }
  command.cwd = scratch_.work();
  command.stdoutPath = scratch_.logs() + "/stdout-" + std::to_string(runs_);
  command.stderrPath = scratch_.logs() + "/stderr-" + std::to_string(runs_);
  auto run = std::make_unique<ChildRun>(command);
  EXPECT_TRUE(run->started()) << run->error();
  return run;
}

std::string RavelonOnX::Output() const {
  const std::string n = std::to_string(runs_);
  return "\n--- stdout ---\n" + ReadFile(scratch_.logs() + "/stdout-" + n).value_or("") +
         "\n--- stderr ---\n" + ReadFile(scratch_.logs() + "/stderr-" + n).value_or("");
}

std::vector<xcb_window_t> RavelonOnX::ViewableTopLevels() {
  std::vector<xcb_window_t> shown;
  for (const xcb_window_t window : x_->children(x_->root())) {
    if (x_->viewable(window))
      shown.push_back(window);
  }
  return shown;
}

std::optional<xcb_window_t> RavelonOnX::WaitForTopLevel() {
  std::optional<xcb_window_t> found;
  WaitUntil([&] {
    const std::vector<xcb_window_t> shown = ViewableTopLevels();
    // The children come lowest first, so the last one is the topmost window when several are
    // shown.
    if (!shown.empty())
      found = shown.back();
    return found.has_value();
  });
  return found;
}

std::string RavelonOnX::WaitForFrame(xcb_window_t window, const Rect &area, int x, int y,
                                     const Room &room) {
  // Starts non-empty because an empty string means a match.
  std::string mismatch = "no image of the window";
  WaitUntil([&] {
    const std::optional<Image> image = x_->capture(window, area);
    // Overwritten at each poll, so a timeout returns the latest difference; a failed capture
    // counts as a mismatch and is tried again.
    mismatch = image ? FrameMismatch(*image, x, y, room) : "no image of the window";
    return mismatch.empty();
  });
  return mismatch;
}

std::optional<int> RavelonOnX::WaitForClientTop(xcb_window_t window, const Rect &outer) {
  std::optional<int> top;
  WaitUntil([&] {
    const std::optional<Image> image = x_->capture(window, {0, 0, outer.width, outer.height});
    for (int y = 0; image && y < outer.height && !top; ++y) {
      if (FrameMismatch(*image, 0, y, RoomFor(outer.width, outer.height - y)).empty())
        top = y;
    }
    return top.has_value();
  });
  return top;
}

bool RavelonOnX::HaveXdotool() {
  return ::access(kXdotool, X_OK) == 0;
}

void RavelonOnXWithXdotool::SetUp() {
  RavelonOnX::SetUp();
  if (IsSkipped() || HasFatalFailure())
    return;
  if (!HaveXdotool())
    GTEST_SKIP() << "xdotool is not installed (apt install xdotool)";
}

bool RavelonOnX::Xdotool(const std::vector<std::string> &args) {
  ChildCommand command;
  command.program = kXdotool;
  command.args = args;
  command.env = {{"DISPLAY", server_->display()}, {"XAUTHORITY", std::nullopt}};
  return RunToEnd(command, kWaitMs) == 0;
}

void RavelonOnX::SeedSettings(const std::string &dir, const std::string &bytes) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec); // the saver's folder is not made beforehand
  ASSERT_TRUE(WriteFile(dir + "/" + kSettingsName, bytes)) << dir;
}

std::optional<std::string> RavelonOnX::Settings(const std::string &dir) const {
  return ReadFile(dir + "/" + kSettingsName);
}

std::optional<xcb_window_t> RavelonOnX::WaitForChild(xcb_window_t host) {
  std::optional<xcb_window_t> child;
  WaitUntil([&] {
    const std::vector<xcb_window_t> children = x_->children(host);
    // A host with two children, or with one not yet viewable, keeps the wait going until it times
    // out with nullopt.
    if (children.size() == 1 && x_->viewable(children[0]))
      child = children[0];
    return child.has_value();
  });
  return child;
}

void RavelonOnX::ManageDesktop() {
  if (!WindowManager::Installed())
    GTEST_SKIP() << "openbox is not installed (apt install openbox)";
  std::string why;
  // Uses the server and connection made in SetUp, so it can only be called after that.
  wm_ = WindowManager::Start(server_->display(), scratch_, *x_, &why);
  ASSERT_TRUE(wm_) << why;
}

} // namespace x11test
