// Profile writes held in memory: the file stays as it was until its flush, which replaces it
// once with every write; a read of the file flushes it first; a flush with nothing pending
// touches nothing; a failed flush keeps the old file; a forked child never writes what its
// parent held.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/profile/profile.h"
#include "tests/settings/rename_watch.h"
#include "tests/settings/tempdir.h"

namespace {

const std::string kOld = "; kept\r\n[S]\r\na=1\r\n";
const std::string kAllThree = "; kept\r\n[S]\r\na=2\r\nb=3\r\n[T]\r\nc=4\r\n";

BOOL Flush(const std::string &file) {
  return WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}

void WriteThree(const std::string &file) {
  ASSERT_NE(WritePrivateProfileStringA("S", "a", "2", file.c_str()), 0);
  ASSERT_NE(WritePrivateProfileStringA("S", "b", "3", file.c_str()), 0);
  ASSERT_NE(WritePrivateProfileStringA("T", "c", "4", file.c_str()), 0);
}

TEST(ProfileCache, WritesReachTheFileInOneReplacementAtTheFlush) {
  TempDir dir;
  dir.Write("t.ini", kOld);
  const std::string file = dir.Path("t.ini");
  RenameWatch renames(dir.path(), "t.ini");
  WriteThree(file);
  EXPECT_EQ(dir.Read("t.ini"), kOld) << "a write reached the file before the flush";
  EXPECT_EQ(renames.Take(), 0);
  EXPECT_NE(Flush(file), 0);
  EXPECT_EQ(dir.Read("t.ini"), kAllThree);
  EXPECT_EQ(renames.Take(), 1);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"});
}

// However the file is named, the read sees the writes: they are flushed to it first, so that
// another process reading the file sees the same.
TEST(ProfileCache, AReadOfTheFileFlushesItFirst) {
  TempDir dir;
  dir.Write("t.ini", kOld);
  ASSERT_EQ(::mkdir(dir.Path("sub").c_str(), 0755), 0);
  const std::string spellings[] = {dir.Path("t.ini"), dir.Path("sub/../t.ini"),
                                   dir.path() + "\\t.ini"};
  for (const std::string &reader : spellings) {
    dir.Write("t.ini", kOld);
    WriteThree(dir.Path("t.ini"));
    char value[8] = {};
    EXPECT_EQ(GetPrivateProfileStringA("T", "c", "", value, sizeof value, reader.c_str()), 1u);
    EXPECT_STREQ(value, "4") << reader;
    EXPECT_EQ(dir.Read("t.ini"), kAllThree) << reader;
  }
}

TEST(ProfileCache, AFlushWithNothingPendingTouchesNothing) {
  TempDir dir;
  dir.Write("t.ini", kOld);
  RenameWatch renames(dir.path(), "t.ini");
  EXPECT_NE(Flush(dir.Path("t.ini")), 0);
  EXPECT_NE(Flush(dir.Path("missing.ini")), 0);
  EXPECT_NE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(renames.Take(), 0);
  EXPECT_EQ(dir.Read("t.ini"), kOld);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"});
  EXPECT_EQ(Flush(""), 0); // the empty name is no file
}

// A flush of one file leaves the others pending; the flush without a file name writes them all.
TEST(ProfileCache, FlushWithoutAFileNameWritesEveryFile) {
  TempDir dir;
  dir.Write("t.ini", kOld);
  const std::string one = dir.Path("t.ini"), two = dir.Path("u.ini");
  WriteThree(one);
  ASSERT_NE(WritePrivateProfileStringA("S", "x", "y", two.c_str()), 0);
  EXPECT_NE(Flush(two), 0);
  EXPECT_EQ(dir.Read("u.ini"), "[S]\r\nx=y\r\n");
  EXPECT_EQ(dir.Read("t.ini"), kOld);
  ASSERT_NE(WritePrivateProfileStringA("S", "x", "z", two.c_str()), 0);
  EXPECT_NE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(dir.Read("t.ini"), kAllThree);
  EXPECT_EQ(dir.Read("u.ini"), "[S]\r\nx=z\r\n");
}

// In a child process whose files may not grow past a few bytes, as on a nearly full disk: the
// writes are taken, the flush fails, and the file is as it was (or still absent), with no
// temporary file left. The exit status packs the write's result and the flush's.
TEST(ProfileCache, AFailedFlushKeepsTheOldFile) {
  const std::string longValue(200, 'v');
  for (bool exists : {true, false}) {
    TempDir dir;
    if (exists)
      dir.Write("t.ini", kOld);
    const std::string file = dir.Path("t.ini");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{64, 64};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const BOOL written = WritePrivateProfileStringA("S", "a", longValue.c_str(), file.c_str()) &&
                           WritePrivateProfileStringA("S", "b", "3", file.c_str());
      const BOOL flushed = Flush(file);
      ::_exit((written ? 1 : 0) | (flushed ? 2 : 0));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the writes are taken and the flush fails";
    EXPECT_EQ(dir.Read("t.ini"), exists ? std::optional<std::string>(kOld) : std::nullopt);
    EXPECT_EQ(dir.Entries(), exists ? std::set<std::string>{"t.ini"} : std::set<std::string>{});
  }
}

// What a parent held when it forked is the parent's to write: the child ends without it.
TEST(ProfileCache, AForkedChildDoesNotWriteItsParentsPendingWrites) {
  TempDir dir;
  dir.Write("t.ini", kOld);
  const std::string file = dir.Path("t.ini");
  WriteThree(file);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0)
    std::exit(0); // runs the exit handlers
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(dir.Read("t.ini"), kOld);
  EXPECT_NE(Flush(file), 0);
  EXPECT_EQ(dir.Read("t.ini"), kAllThree);
}

// Writes that no one flushes reach the file when the process ends normally.
TEST(ProfileCache, WritesNotFlushedReachTheFileAtExit) {
  TempDir dir;
  dir.Write("t.ini", kOld);
  const std::string file = dir.Path("t.ini");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WriteThree(file);
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(dir.Read("t.ini"), kAllThree);
}

} // namespace
