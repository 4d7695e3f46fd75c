#include "tests/x11/saver_on_sway.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/x11/process_list.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/room_frame.h"
#include "tests/x11/scratch.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

// The saver's first frames on every output, and grim's round trips for each, on a loaded
// machine.
constexpr int kCoverWaitMs = 3 * kWaitMs;

bool CopyProgram(const std::string &from, const std::string &to) {
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec && ::chmod(to.c_str(), 0755) == 0;
}

int CountLines(const std::string &text, const std::string &line) {
  int count = 0;
  size_t at = 0;
  while ((at = text.find(line + "\n", at)) != std::string::npos) {
    ++count;
    at += line.size() + 1;
  }
  return count;
}

} // namespace

int SaversRunning(const std::string &program) {
  const std::vector<RunningProgram> running = ProcessesRunning(program);
  return int(std::count_if(running.begin(), running.end(), [](const RunningProgram &p) {
    return p.args == std::vector<std::string>{"/s"};
  }));
}

void SaverOnSway::SetUp() {
  std::string why;
  user_ = UnprivilegedUser(&why);
  ASSERT_TRUE(user_) << "sway refuses to run as root, and " << why;
  folders_ = std::make_unique<HostFolders>(*user_);
  ASSERT_TRUE(folders_->ok()) << "cannot make the test's folders under /tmp";
  // The build tree may lie where the test user cannot reach: the two programs go to a folder
  // it can, side by side as the wrapper wants them.
  const std::string bin = folders_->prefix() + "/bin";
  ASSERT_EQ(::mkdir(bin.c_str(), 0755), 0);
  ASSERT_TRUE(CopyProgram(RAVELON_PROGRAM, Program()));
  ASSERT_TRUE(CopyProgram(RAVELON_SAVER, Wrapper()));
  ASSERT_STRNE(RAVELON_WAYLAND_CLIENT, "")
      << "the Wayland saver backend and the tests' Wayland client were not built: libwayland, "
         "wayland-scanner or the protocols' XML is missing (scripts/install-deps.sh)";
  ASSERT_TRUE(CopyProgram(RAVELON_WAYLAND_CLIENT, Client()));
  // The saver's settings: a few balls, so that anything else lit inside the room shows.
  const std::string settings = folders_->home() + "/.config/ravelon";
  for (const std::string &dir : {folders_->home() + "/.config", settings}) {
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    ASSERT_TRUE(!user_->switched || ::chown(dir.c_str(), user_->uid, user_->gid) == 0);
  }
  ASSERT_TRUE(WriteFile(settings + "/" + kSettingsName, kFewBallsFile));
  sway_ = SwaySession::Start(*user_, *folders_, &why);
  ASSERT_TRUE(sway_) << why;
}

void SaverOnSway::TearDown() {
  if (!folders_)
    return;
  for (const std::string &program : {Program(), Wrapper(), Client()}) {
    for (const RunningProgram &running : ProcessesRunning(program))
      ::kill(running.pid, SIGKILL);
  }
}

std::unique_ptr<ChildRun> SaverOnSway::RunAsUser(const std::string &program,
                                                 const std::vector<std::string> &args,
                                                 const std::string &name, bool stdinPipe) {
  ChildCommand command = sway_->asUser(program, args);
  command.stdoutPath = folders_->logs() + "/" + name + ".out";
  command.stderrPath = folders_->logs() + "/" + name + ".err";
  command.stdinPipe = stdinPipe;
  auto run = std::make_unique<ChildRun>(command);
  EXPECT_TRUE(run->started()) << run->error();
  return run;
}

std::optional<int> SaverOnSway::RunToEndAsUser(const std::string &program,
                                               const std::vector<std::string> &args,
                                               const std::string &name) {
  ChildCommand command = sway_->asUser(program, args);
  command.stdoutPath = folders_->logs() + "/" + name + ".out";
  command.stderrPath = folders_->logs() + "/" + name + ".err";
  return RunToEnd(command, kWaitMs);
}

std::string SaverOnSway::LogOf(const std::string &name) const {
  return "\n--- " + name + " ---\n" +
         ReadFile(folders_->logs() + "/" + name + ".out").value_or("") +
         ReadFile(folders_->logs() + "/" + name + ".err").value_or("");
}

std::string SaverOnSway::CoverMismatch() const {
  const std::vector<SwayOutput> outputs = sway_->outputs();
  if (outputs.empty())
    return "sway lists no output";
  int left = outputs[0].x, top = outputs[0].y, right = left, bottom = top;
  for (const SwayOutput &o : outputs) {
    left = std::min(left, o.x);
    top = std::min(top, o.y);
    right = std::max(right, o.x + o.width);
    bottom = std::max(bottom, o.y + o.height);
  }
  const Room room = RoomFor(right - left, bottom - top);
  int lit = 0;
  for (const SwayOutput &o : outputs) {
    const std::optional<Image> shot = sway_->shot(o.name, true);
    if (!shot)
      return "grim took no picture of " + o.name;
    if (shot->width != o.width || shot->height != o.height)
      return "the picture of " + o.name + " is not the output's size";
    const std::string mismatch = PartMismatch(*shot, o.x - left, o.y - top, room);
    if (!mismatch.empty())
      return o.name + ": " + mismatch;
    lit += LitInsidePart(*shot, o.x - left, o.y - top, room);
  }
  if (lit > kFewBalls)
    return std::to_string(lit) + " pixels inside the room are lit, more than its " +
           std::to_string(kFewBalls) + " balls";
  return "";
}

std::string SaverOnSway::WaitCovered() const {
  std::string mismatch;
  WaitUntil(
      [&] {
        mismatch = CoverMismatch();
        return mismatch.empty();
      },
      kCoverWaitMs);
  return mismatch;
}

std::string SaverOnSway::WaitForTwoNewFrames() const {
  const std::vector<SwayOutput> outputs = sway_->outputs();
  if (outputs.empty())
    return "sway lists no output";
  // The few balls may all be on one output: any output's pixels count.
  const auto pixels = [&]() -> std::optional<std::vector<std::vector<uint32_t>>> {
    std::vector<std::vector<uint32_t>> all;
    for (const SwayOutput &o : outputs) {
      std::optional<Image> shot = sway_->shot(o.name, false);
      if (!shot)
        return std::nullopt;
      all.push_back(std::move(shot->pixels));
    }
    return all;
  };
  for (int frame = 0; frame < 2; ++frame) {
    const auto before = pixels();
    if (!before)
      return "grim took no picture of an output";
    bool ended = false;
    if (!WaitUntil([&] {
          ended = saver_ && !saver_->running();
          const auto now = ended ? std::nullopt : pixels();
          return ended || (now && *now != *before);
        }))
      return "no output showed a new frame in " + std::to_string(kWaitMs) + " ms";
    if (ended)
      return "the saver ended: " + saver_->describe();
  }
  return "";
}

void SaverOnSway::StartSaver() {
  saver_ = RunAsUser(Program(), {"/s"}, "saver");
  ASSERT_TRUE(saver_->started());
  const std::string mismatch = WaitCovered();
  ASSERT_EQ(mismatch, "") << "the saver " << saver_->describe() << LogOf("saver");
}

void SaverOnSway::ExpectSaverEnded() {
  ASSERT_TRUE(saver_->waitExit(kWaitMs)) << "the saver did not end" << LogOf("saver");
  EXPECT_TRUE(saver_->exited()) << saver_->describe() << LogOf("saver");
  EXPECT_EQ(saver_->status(), 0) << LogOf("saver");
  ExpectQuietAndUnsaved();
}

void SaverOnSway::ExpectQuietAndUnsaved() {
  EXPECT_EQ(ReadFile(folders_->logs() + "/saver.err"), "");
  const std::string config = folders_->home() + "/.config";
  EXPECT_EQ(ReadFile(config + "/ravelon/" + kSettingsName), kFewBallsFile);
  EXPECT_EQ(FilesUnder(config), std::set<std::string>{std::string("ravelon/") + kSettingsName});
}

std::unique_ptr<ChildRun> SaverOnSway::ShowClient(const std::vector<std::string> &args,
                                                  const std::string &name) {
  auto run = RunAsUser(Client(), args, name);
  const bool shown = WaitUntil(
      [&] { return ReadFile(folders_->logs() + "/" + name + ".out").value_or("") == "shown\n"; });
  EXPECT_TRUE(shown) << "the test's " << name << " " << run->describe() << LogOf(name);
  return run;
}

void SaverOnSway::StartPointer() {
  pointer_ = RunAsUser(Client(), {"pointer"}, "pointer", true);
  ASSERT_TRUE(WaitUntil([&] {
    return ReadFile(folders_->logs() + "/pointer.out").value_or("").starts_with("ready\n");
  })) << "the virtual pointer "
      << pointer_->describe() << LogOf("pointer");
}

bool SaverOnSway::Pointer(const std::string &line) {
  if (!pointer_->write(line + "\n"))
    return false;
  ++pointerLines_;
  return WaitUntil([&] {
    return CountLines(ReadFile(folders_->logs() + "/pointer.out").value_or(""), "ok") ==
           pointerLines_;
  });
}

bool SaverOnSway::PointerTo(int x, int y) {
  int width = 0, height = 0;
  for (const SwayOutput &o : SwaySession::StartOutputs()) {
    width = std::max(width, o.x + o.width);
    height = std::max(height, o.y + o.height);
  }
  return Pointer("move " + std::to_string(x) + " " + std::to_string(y) + " " +
                 std::to_string(width) + " " + std::to_string(height));
}

} // namespace x11test
