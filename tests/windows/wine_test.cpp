#include "tests/windows/wine_test.h"
#include "tests/x11/poll_until.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "tests/x11/room_search.h"
#include "tests/x11/settings_file.h"

namespace winetest {
namespace {

// A full path, because ChildRun hands it to execve, which does not search PATH.
constexpr char kXdotool[] = "/usr/bin/xdotool";

// A prefix match sees only the instance name, the first of the two. A window without the property
// gives false.
bool IsProgramClass(const std::optional<std::string> &wmClass) {
  // WM_CLASS holds the instance and class names, each ended by a NUL.
  return wmClass && (wmClass->starts_with("ravelon.exe") || wmClass->starts_with("ravelon.scr"));
}

// Whether a Windows program file is a 64-bit one (its PE header names x86-64). Wine's default
// loader is the 32-bit one where wine32 is installed: it hands a 64-bit program to start.exe,
// which starts the 64-bit loader by ShellExecuteEx, a round about that has failed now and then
// with "Internal error". A 64-bit program goes to the 64-bit loader at once.
bool IsX86_64Program(const std::string &path) {
  const std::optional<std::string> file = x11test::ReadFile(path);
  if (!file || file->size() < 0x40 || file->compare(0, 2, "MZ") != 0)
    return false;
  auto at = [&](size_t offset, int bytes) {
    uint32_t v = 0;
    for (int i = bytes; i-- > 0;)
      v = (v << 8) | static_cast<unsigned char>((*file)[offset + size_t(i)]);
    return v;
  };
  const size_t pe = at(0x3c, 4);
  return pe + 6 <= file->size() && file->compare(pe, 4, std::string("PE\0\0", 4)) == 0 &&
         at(pe + 4, 2) == 0x8664;
}

} // namespace

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs) {
  return x11test::PollUntil(condition, timeoutMs, 50);
}

void WineTest::SetUp() {
  const std::string missing = session().missingProgram();
  if (!missing.empty())
    GTEST_SKIP() << missing << " is missing: build it with make windows";
  ASSERT_EQ(session().failure(), "");
  ASSERT_TRUE(scratch_.ok()) << "cannot make the scratch folders";
  environment_ = session().Environment();
  // The saver's files are the prefix's, shared by every test: each starts without them, the
  // old places included, and without the saver's folder.
  ASSERT_FALSE(session().appData().empty()) << "the prefix has no user profile folder";
  for (const std::string &dir : {session().windowsDir(), VirtualStore()})
    for (const std::string &name : SettingsNames(dir))
      std::remove((dir + "/" + name).c_str());
  std::error_code ec;
  std::filesystem::remove_all(session().saverDir(), ec);
  ASSERT_TRUE(ProgramWindows().empty()) << "a window of an earlier test is still up";
}

void WineTest::TearDown() {
  // A run still going is killed; its windows must be gone before the next test.
  runs_.clear();
  // The result is not checked here: a window that stays up fails the next test's SetUp.
  WaitUntil([&] { return ProgramWindows().empty(); });
}

x11test::ChildRun &WineTest::Launch(const std::string &program,
                                    const std::vector<std::string> &args,
                                    const std::string &loader) {
  const std::string n = std::to_string(runs_.size() + 1);
  x11test::ChildCommand command;
  command.program = !loader.empty()            ? loader
                    : IsX86_64Program(program) ? session().wine64()
                                               : session().wine();
  command.args = {program};
  command.args.insert(command.args.end(), args.begin(), args.end());
  command.env = environment_;
  command.cwd = scratch_.work();
  command.stdoutPath = scratch_.logs() + "/stdout-" + n;
  command.stderrPath = scratch_.logs() + "/stderr-" + n;
  runs_.push_back(std::make_unique<x11test::ChildRun>(command));
  EXPECT_TRUE(runs_.back()->started()) << runs_.back()->error();
  return *runs_.back();
}

std::string WineTest::Output() const {
  const std::string n = std::to_string(runs_.size());
  return "\n--- stdout ---\n" + x11test::ReadFile(scratch_.logs() + "/stdout-" + n).value_or("") +
         "\n--- stderr ---\n" + x11test::ReadFile(scratch_.logs() + "/stderr-" + n).value_or("");
}

std::optional<std::string> WineTest::RunForOutput(const std::string &program,
                                                  const std::vector<std::string> &args) {
  x11test::ChildRun &run = Launch(program, args);
  if (!run.waitExit(kStartMs + kWaitMs)) {
    ADD_FAILURE() << program << " did not end" << Output();
    return std::nullopt;
  }
  if (!run.exited() || run.status() != 0) {
    ADD_FAILURE() << program << " " << run.describe() << Output();
    return std::nullopt;
  }
  const std::string n = std::to_string(runs_.size());
  return x11test::ReadFile(scratch_.logs() + "/stdout-" + n).value_or("");
}

std::vector<xcb_window_t> WineTest::ProgramWindows() {
  std::vector<xcb_window_t> shown;
  // TearDown runs even after SetUp skipped or failed, when there may be no X client for x() to
  // dereference.
  if (!session().failure().empty() || !session().missingProgram().empty())
    return shown;
  for (const xcb_window_t window : x().children(x().root())) {
    if (x().viewable(window) && IsProgramClass(x().textProperty(window, "WM_CLASS")))
      shown.push_back(window);
  }
  return shown;
}

std::optional<xcb_window_t> WineTest::WaitForProgramWindow() {
  std::optional<xcb_window_t> found;
  WaitUntil(
      [&] {
        const std::vector<xcb_window_t> shown = ProgramWindows();
        if (!shown.empty())
          found = shown.front();
        return found.has_value();
      },
      kStartMs);
  return found;
}

std::optional<xcb_window_t> WineTest::WaitForNewWindow(const std::vector<xcb_window_t> &since) {
  std::optional<xcb_window_t> found;
  WaitUntil([&] {
    for (const xcb_window_t window : ProgramWindows()) {
      // When several new windows show in the same pass, the last one listed is returned.
      if (std::find(since.begin(), since.end(), window) == since.end())
        found = window;
    }
    return found.has_value();
  });
  return found;
}

void WineTest::Keys(const std::vector<std::string> &keys) {
  for (const std::string &key : keys) {
    x11test::ChildCommand command;
    command.program = kXdotool;
    command.args = {"key", "--delay", "50", key};
    command.env = {{"DISPLAY", session().display()}, {"XAUTHORITY", std::nullopt}};
    // A failure ends Keys only; KeyOpens still goes on to wait for its window.
    ASSERT_EQ(x11test::RunToEnd(command, kWaitMs), 0) << "xdotool key " << key << " failed";
    // Wine reads the X events on its own time: one key's effect before the next key.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::optional<xcb_window_t> WineTest::KeyOpens(const std::string &key) {
  // Taken before the key is sent, or a window that opens quickly would count as an old one.
  const std::vector<xcb_window_t> before = ProgramWindows();
  Keys({key});
  return WaitForNewWindow(before);
}

std::string WineTest::VirtualStore() {
  return WineSession::Get().localAppData() + "/VirtualStore/windows";
}

void WineTest::ExpectTheRoomFillsTheScreen() {
  std::string why = "no picture of the screen";
  std::optional<x11test::PlacedRoom> placed;
  WaitUntil([&] {
    const std::optional<x11test::Image> screen = x().capture(x().root(), x().rootRect());
    placed = screen ? x11test::FindRoom(*screen, &why) : std::nullopt;
    return placed.has_value();
  });
  ASSERT_TRUE(placed) << why;
  EXPECT_EQ(placed->x, 0);
  EXPECT_EQ(placed->y, 0);
  EXPECT_EQ(placed->room.width, x().rootRect().width);
  EXPECT_EQ(placed->room.height, x().rootRect().height);
}

std::optional<std::string> WineTest::Settings(const std::string &dir) {
  return x11test::ReadFile(dir + "/" + x11test::kSettingsName);
}

std::set<std::string> WineTest::SettingsNames(const std::string &dir) {
  const auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
  };
  std::set<std::string> names;
  std::error_code ec;
  // With ec, a folder that cannot be opened yields no entries instead of an exception.
  for (const auto &entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (lower(name) == lower(x11test::kSettingsName))
      names.insert(name);
  }
  return names;
}

} // namespace winetest
