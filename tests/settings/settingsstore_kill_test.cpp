// A save of the settings is one replacement of the file: killed at any moment it leaves the old
// file or the new one, never a mix, and the temporary file a killed save leaves is gone after
// the next save.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/cmainwindow.h"
#include "tests/settings/rename_watch.h"
#include "tests/settings/tempdir.h"
#include "tests/support/default_settings.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

const std::string kNewSection = SettingsFileText(SettingsAwayFromDefaults());

// Comment lines after the section, making a file of about `bytes`.
std::string Tail(size_t bytes) {
  std::string text;
  while (text.size() < bytes)
    text += "; padding line " + std::to_string(text.size()) + "\r\n";
  return text;
}

class SaveKill : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    file = dir.Path("Ravelon.ini");
    wnd = new CMainWindow(file.c_str()); // deleted with its window by the fixture
    SetAllSettingsAwayFromDefaults(*wnd);
  }

  // A child process that saves the settings and ends; -1 when it cannot be made.
  pid_t StartSave() {
    const pid_t child = ::fork();
    if (child == 0) {
      wnd->SaveSettings(file.c_str());
      ::_exit(0);
    }
    return child;
  }

  // The time a whole save takes in a child, start to end.
  std::chrono::microseconds TimeOneSave() {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = StartSave();
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
  }

  struct Outcomes {
    int killed = 0, old = 0, fresh = 0, temporaryLeft = 0;
  };

  // Saves over the old file, each killed after a random delay within the time of a whole save;
  // after every kill the file is the old one or the new one, and at most one temporary
  // file lies beside it.
  Outcomes KillSaves(const std::string &oldBytes, const std::string &newBytes, int rounds) {
    std::chrono::microseconds whole = std::chrono::hours(1);
    for (int run = 0; run < 5; ++run) { // the quickest, once the caches are warm
      dir.Write("Ravelon.ini", oldBytes);
      whole = std::min(whole, TimeOneSave());
      EXPECT_EQ(dir.Read("Ravelon.ini"), newBytes) << "a save run to its end";
    }
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delay(0, whole.count());
    Outcomes outcomes;
    for (int round = 0; round < rounds; ++round) {
      dir.Write("Ravelon.ini", oldBytes);
      const pid_t child = StartSave();
      if (child < 0) {
        ADD_FAILURE() << "cannot fork";
        break;
      }
      ::usleep(useconds_t(delay(random)));
      ::kill(child, SIGKILL);
      int status = 0;
      ::waitpid(child, &status, 0);
      outcomes.killed += WIFSIGNALED(status) ? 1 : 0;
      const std::optional<std::string> now = dir.Read("Ravelon.ini");
      if (now == oldBytes) {
        ++outcomes.old;
      } else if (now == newBytes) {
        ++outcomes.fresh;
      } else {
        ADD_FAILURE() << "round " << round << ": the file is neither the old nor the new one ("
                      << (now ? std::to_string(now->size()) + " bytes" : "missing") << ")";
        break;
      }
      const size_t entries = dir.Entries().size();
      EXPECT_LE(entries, 2u) << "temporary files pile up";
      outcomes.temporaryLeft += entries > 1 ? 1 : 0;
    }
    // A save that runs to its end takes away whatever the killed ones left.
    dir.Write("Ravelon.ini", oldBytes);
    wnd->SaveSettings(file.c_str());
    EXPECT_EQ(dir.Read("Ravelon.ini"), newBytes);
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"Ravelon.ini"});
    return outcomes;
  }

  TempDir dir;
  std::string file;
  CMainWindow *wnd = nullptr;
};

TEST_F(SaveKill, ASaveReplacesTheFileOnce) {
  dir.Write("Ravelon.ini", kDefaultSettingsFile);
  RenameWatch renames(dir.path(), "Ravelon.ini");
  wnd->SaveSettings(file.c_str());
  EXPECT_EQ(renames.Take(), 1);
  EXPECT_EQ(dir.Read("Ravelon.ini"), kNewSection);
}

// Small files, where the save is over in a moment, and files of a few megabytes, where the
// kill finds the save reading, editing or writing.
TEST_F(SaveKill, AKilledSaveLeavesTheOldFileOrTheNewOne) {
  struct Pass {
    const char *what;
    size_t tailBytes;
    int rounds;
  };
  const Pass passes[] = {{"small file", 0, 300}, {"4 MB file", 4u << 20, 100}};
  for (const Pass &pass : passes) {
    const std::string tail = Tail(pass.tailBytes);
    const Outcomes outcomes =
        KillSaves(kDefaultSettingsFile + tail, kNewSection + tail, pass.rounds);
    std::printf("%s: %d of %d saves killed (%d leaving a temporary file); the old file after "
                "%d rounds, the new one after %d\n",
                pass.what, outcomes.killed, pass.rounds, outcomes.temporaryLeft, outcomes.old,
                outcomes.fresh);
    EXPECT_EQ(outcomes.old + outcomes.fresh, pass.rounds) << pass.what;
  }
}

} // namespace
