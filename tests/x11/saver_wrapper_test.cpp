// ravelon-saver on a real X server: from a host's way of naming its window (XSCREENSAVER_WINDOW
// in hex or decimal, or --window-id) to Ravelon drawing inside that window, and a refusal, with
// no window, when there is no id.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <gmock/gmock.h>

#include "tests/x11/ravelon_on_x.h"

namespace x11test {
namespace {

std::string Hex(xcb_window_t window) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", unsigned(window));
  return text;
}

// The command line a process runs with, one argument a piece.
std::vector<std::string> CommandLineOf(pid_t pid) {
  std::vector<std::string> args;
  std::istringstream in(ReadFile("/proc/" + std::to_string(pid) + "/cmdline").value_or(""));
  for (std::string arg; std::getline(in, arg, '\0');)
    args.push_back(arg);
  return args;
}

class SaverWrapper : public RavelonOnX {
protected:
  // Runs the wrapper on our server with these arguments and this XSCREENSAVER_WINDOW.
  std::unique_ptr<ChildRun> LaunchWrapper(const std::vector<std::string> &args,
                                          const std::optional<std::string> &windowVariable) {
    ChildCommand command;
    command.program = RAVELON_SAVER;
    command.args = args;
    command.env = ProgramEnvironment(scratch_, server_->display());
    command.env.push_back({"XSCREENSAVER_WINDOW", windowVariable});
    command.cwd = scratch_.work();
    command.stdoutPath = scratch_.logs() + "/wrapper-stdout";
    command.stderrPath = scratch_.logs() + "/wrapper-stderr";
    auto run = std::make_unique<ChildRun>(command);
    EXPECT_TRUE(run->started()) << run->error();
    return run;
  }
  std::string Stdout() const { return ReadFile(scratch_.logs() + "/wrapper-stdout").value_or(""); }
  std::string Stderr() const { return ReadFile(scratch_.logs() + "/wrapper-stderr").value_or(""); }
  std::string WrapperOutput() const {
    return "\n--- stdout ---\n" + Stdout() + "\n--- stderr ---\n" + Stderr();
  }
};

struct HostCase {
  const char *name;
  // The wrapper's arguments and XSCREENSAVER_WINDOW, given the host's id and that of another
  // window that must stay empty.
  std::vector<std::string> (*args)(xcb_window_t host, xcb_window_t other);
  std::optional<std::string> (*variable)(xcb_window_t host, xcb_window_t other);
  // How the run ends: by the host going away, or by SIGTERM.
  bool endByKill;
  friend void PrintTo(const HostCase &c, std::ostream *out) { *out << c.name; }
};

class SaverWrapperInHost : public SaverWrapper, public ::testing::WithParamInterface<HostCase> {};

TEST_P(SaverWrapperInHost, RunsRavelonInTheHostUntilItEnds) {
  const HostCase &c = GetParam();
  const xcb_window_t host = x_->createWindow({20, 20, 320, 240});
  const xcb_window_t other = x_->createWindow({400, 300, 200, 150});
  x_->watchRoot();
  auto run = LaunchWrapper(c.args(host, other), c.variable(host, other));

  const std::optional<xcb_window_t> child = WaitForChild(host);
  ASSERT_TRUE(child) << "no window appeared in the host; the wrapper " << run->describe()
                     << WrapperOutput();
  const Rect whole{0, 0, 320, 240};
  EXPECT_TRUE(WaitUntil([&] { return x_->geometry(*child) == whole; }))
      << "the child is " << x_->geometry(*child).value_or(Rect{});
  EXPECT_EQ(WaitForFrame(*child, whole, 0, 0, RoomFor(320, 240)), "");
  EXPECT_EQ(x_->children(other), std::vector<xcb_window_t>{});
  EXPECT_EQ(x_->mappedOnRoot(), std::vector<xcb_window_t>{});

  // The wrapper became the program, with the host's id in decimal: no process stays between.
  const std::vector<std::string> commandLine = CommandLineOf(run->pid());
  ASSERT_EQ(commandLine.size(), 3u) << ::testing::PrintToString(commandLine);
  EXPECT_TRUE(std::filesystem::equivalent(commandLine[0], RAVELON_PROGRAM)) << commandLine[0];
  EXPECT_EQ(commandLine[1], "/p");
  EXPECT_EQ(commandLine[2], std::to_string(host));

  if (c.endByKill)
    ASSERT_EQ(::kill(run->pid(), SIGTERM), 0);
  else
    x_->destroyWindow(host);
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program did not end" << WrapperOutput();
  // A preview saves nothing, so SIGTERM may end it as the signal's default does.
  const bool clean = run->exited() && run->status() == 0;
  EXPECT_TRUE(clean || (c.endByKill && run->signal() == SIGTERM))
      << run->describe() << WrapperOutput();
}

INSTANTIATE_TEST_SUITE_P(
    IdSources, SaverWrapperInHost,
    ::testing::Values(
        // XScreenSaver: hex in the environment, and -root, which it passes to every hack.
        HostCase{
            "HexVariableWithRoot",
            [](xcb_window_t, xcb_window_t) { return std::vector<std::string>{"-root"}; },
            [](xcb_window_t host, xcb_window_t) -> std::optional<std::string> { return Hex(host); },
            false},
        // xsecurelock: decimal in the environment; it ends its saver with SIGTERM.
        HostCase{"DecimalVariable",
                 [](xcb_window_t, xcb_window_t) { return std::vector<std::string>{}; },
                 [](xcb_window_t host, xcb_window_t) -> std::optional<std::string> {
                   return std::to_string(host);
                 },
                 true},
        // XScreenSaver's settings preview: the option, which wins over the environment.
        HostCase{"WindowIdOptionOverVariable",
                 [](xcb_window_t host, xcb_window_t) {
                   return std::vector<std::string>{"--root", "--window-id", Hex(host), "-fps"};
                 },
                 [](xcb_window_t, xcb_window_t other) -> std::optional<std::string> {
                   return Hex(other);
                 },
                 false}),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusalCase {
  const char *name;
  std::vector<std::string> args;
  std::optional<std::string> variable;
  friend void PrintTo(const RefusalCase &c, std::ostream *out) { *out << c.name; }
};

class SaverWrapperRefusal : public SaverWrapper,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SaverWrapperRefusal, SaysWhyInOneLineAndShowsNoWindow) {
  x_->watchRoot();
  auto run = LaunchWrapper(GetParam().args, GetParam().variable);
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the wrapper did not end" << WrapperOutput();
  EXPECT_TRUE(run->exited()) << run->describe();
  EXPECT_NE(run->status(), 0);
  const std::string error = Stderr();
  EXPECT_THAT(error, ::testing::StartsWith("ravelon-saver: "));
  EXPECT_THAT(error, ::testing::HasSubstr("--window-id"));
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_THAT(error, ::testing::EndsWith("\n"));
  EXPECT_EQ(Stdout(), "");
  EXPECT_EQ(x_->mappedOnRoot(), std::vector<xcb_window_t>{});
  EXPECT_EQ(FilesUnder(scratch_.config()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(NoUsableId, SaverWrapperRefusal,
                         ::testing::Values(RefusalCase{"NoneGiven", {"-root"}, std::nullopt},
                                           RefusalCase{"Zero", {}, "0x0"},
                                           RefusalCase{
                                               "NotANumber", {"--window-id", "abc"}, std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
