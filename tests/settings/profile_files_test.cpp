// How a profile write replaces its file: atomically, through symbolic links, keeping the mode;
// in place where only the file may be written; not at all when the file cannot be written. The
// saver's folder, alone of all folders, is made when missing, and reads its former file while
// its own is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/profile/profile.h"
#include "tests/settings/tempdir.h"
#include "tests/settings/write_now.h"

namespace {

const std::string kOld = "; kept\r\n[S]\r\nk=old\r\n";

// An environment variable set for one test's scope, and put back afterwards.
class ScopedEnv {
public:
  ScopedEnv(const char *name, const char *value) : name_(name) {
    if (const char *old = std::getenv(name))
      old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv &) = delete;
  ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
  const char *name_;
  std::optional<std::string> old_;
};

mode_t ModeOf(const std::string &path) {
  struct stat st = {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Any folder but the saver's own is the user's business: a write into one that does not exist
// fails, even beside the saver's folder or inside it.
TEST(ProfileReplace, MissingFolderGivesZeroAndCreatesNothing) {
  TempDir dir;
  ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path("config").c_str());
  for (const char *file :
       {"no/such/t.ini", "config/sub/t.ini", "config/ravelon/sub/t.ini", "other/Ravelon.ini"})
    EXPECT_EQ(WriteNow("S", "k", "v", dir.Path(file).c_str()), 0) << file;
  EXPECT_TRUE(dir.Entries().empty());
}

// The Windows directory stands for the saver's folder in the user's configuration folder, which
// a fresh account may not have yet: the first write makes it, and each missing parent, with
// mode 0700.
TEST(ProfileReplace, TheSaversFolderIsMadeWhenMissing) {
  for (const char *style : {"/", "\\"}) {
    TempDir dir;
    ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path("home/config/").c_str());
    const std::string file = dir.Path("home/config/ravelon") + style + "Ravelon.ini";
    const mode_t umask = ::umask(0277); // would leave a folder its owner cannot write into
    const BOOL written = WriteNow("S", "k", "v", file.c_str());
    ::umask(umask);
    ASSERT_NE(written, 0) << style;
    EXPECT_EQ(dir.Read("home/config/ravelon/Ravelon.ini"), "[S]\r\nk=v\r\n");
    for (const char *folder : {"home", "home/config", "home/config/ravelon"})
      EXPECT_EQ(ModeOf(dir.Path(folder)), 0700u) << folder;
  }
}

TEST(ProfileReplace, AnExistingSaversFolderKeepsItsMode) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.Path("config").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.Path("config/ravelon").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.Path("config/ravelon").c_str(), 0755), 0);
  ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path("config").c_str());
  ASSERT_NE(WriteNow("S", "k", "v", dir.Path("config/ravelon/Ravelon.ini").c_str()), 0);
  EXPECT_EQ(ModeOf(dir.Path("config/ravelon")), 0755u);
}

// Before the saver had a folder of its own its file lay in the configuration folder itself.
// While the new file is missing the old one is read in its place; the first write makes the
// new file from the old one's text (what it held besides stays) and leaves the old one alone.
TEST(ProfileFormerFile, IsReadWhileTheNewFileIsMissingAndStartsIt) {
  TempDir dir;
  ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path("config").c_str());
  ASSERT_EQ(::mkdir(dir.Path("config").c_str(), 0755), 0);
  const std::string old = "; mine\r\n[CurrentSettings]\r\nBallCount=77\r\nGravity=1.5\r\n";
  dir.Write("config/Ravelon.ini", old);
  const std::string file = dir.Path("config/ravelon") + "\\Ravelon.ini";
  char buffer[16];
  GetPrivateProfileStringA("CurrentSettings", "BallCount", "d", buffer, sizeof buffer,
                           file.c_str());
  EXPECT_STREQ(buffer, "77");
  EXPECT_FALSE(dir.Exists("config/ravelon")) << "a read made the saver's folder";

  ASSERT_NE(WriteNow("CurrentSettings", "BallCount", "5", file.c_str()), 0);
  EXPECT_EQ(dir.Read("config/ravelon/Ravelon.ini"),
            "; mine\r\n[CurrentSettings]\r\nBallCount=5\r\nGravity=1.5\r\n");
  EXPECT_EQ(dir.Read("config/Ravelon.ini"), old);
  EXPECT_EQ(ModeOf(dir.Path("config/ravelon")), 0700u);

  // From now on the new file counts, whatever becomes of the old one.
  dir.Write("config/Ravelon.ini", "[CurrentSettings]\r\nBallCount=99\r\n");
  GetPrivateProfileStringA("CurrentSettings", "BallCount", "d", buffer, sizeof buffer,
                           file.c_str());
  EXPECT_STREQ(buffer, "5");
}

// Only the saver's folder has a former file: the same name elsewhere reads as missing.
TEST(ProfileFormerFile, NoOtherFolderHasOne) {
  TempDir dir;
  ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path("config").c_str());
  ASSERT_EQ(::mkdir(dir.Path("config").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.Path("config/other").c_str(), 0755), 0);
  dir.Write("config/Ravelon.ini", "[S]\r\nk=old\r\n");
  char buffer[16];
  for (const char *name : {"config/other/Ravelon.ini", "config/ravelon/sub/Ravelon.ini"}) {
    GetPrivateProfileStringA("S", "k", "d", buffer, sizeof buffer, dir.Path(name).c_str());
    EXPECT_STREQ(buffer, "d") << name;
  }
  ASSERT_NE(WriteNow("S", "j", "v", dir.Path("config/other/Ravelon.ini").c_str()), 0);
  EXPECT_EQ(dir.Read("config/other/Ravelon.ini"), "[S]\r\nj=v\r\n");
}

// An XDG_CONFIG_HOME that is unset, empty or relative is not used (relative paths are to be
// ignored): the saver's folder is then ~/.config/ravelon, and the former file ~/.config's.
TEST(ProfileFormerFile, FollowsTheHomeConfigurationFolder) {
  for (const char *xdg : {static_cast<const char *>(nullptr), "", "relative/config"}) {
    TempDir dir;
    ScopedEnv home("HOME", dir.path().c_str());
    ScopedEnv variable("XDG_CONFIG_HOME", xdg ? xdg : "");
    if (!xdg)
      ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(::mkdir(dir.Path(".config").c_str(), 0755), 0);
    dir.Write(".config/Ravelon.ini", "[S]\r\nk=old\r\n");
    const std::string file = dir.Path(".config/ravelon/Ravelon.ini");
    char buffer[16];
    GetPrivateProfileStringA("S", "k", "d", buffer, sizeof buffer, file.c_str());
    EXPECT_STREQ(buffer, "old") << (xdg ? xdg : "(unset)");
    ASSERT_NE(WriteNow("S", "k", "new", file.c_str()), 0) << (xdg ? xdg : "(unset)");
    EXPECT_EQ(dir.Read(".config/ravelon/Ravelon.ini"), "[S]\r\nk=new\r\n");
    EXPECT_EQ(ModeOf(dir.Path(".config/ravelon")), 0700u);
  }
}

TEST(ProfileReplace, DirectoryInPlaceOfTheFileGivesZero) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.Path("t.ini").c_str(), 0755), 0);
  EXPECT_EQ(WriteNow("S", "k", "v", dir.Path("t.ini").c_str()), 0);
  struct stat st = {};
  ASSERT_EQ(::stat(dir.Path("t.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"});
}

// Root may write anything whatever the modes say, so the write runs as an unprivileged user.
TEST(ProfileReplace, ReadOnlyFileGivesZeroAndStaysWhole) {
  TempDir dir;
  dir.Write("t.ini", kOld);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0); // the folder alone would allow a rename
  ASSERT_EQ(::chmod(dir.Path("t.ini").c_str(), 0444), 0);
  std::string file = dir.Path("t.ini");
  std::optional<int> written =
      RunUnprivileged([&] { return WriteNow("S", "k", "new", file.c_str()); });
  if (!written)
    GTEST_SKIP() << "cannot drop root privileges here (setuid to 65534 failed)";
  EXPECT_EQ(*written, 0);
  EXPECT_EQ(dir.Read("t.ini"), kOld);
  EXPECT_EQ(ModeOf(file), 0444u);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"});
}

ino_t InodeOf(const std::string &path) {
  struct stat st = {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

// A folder that takes no new entry from the user, holding a file that the user may write: the
// file is rewritten where it lies, longer or shorter, and keeps its mode. The file is made by
// this process and written by an unprivileged one (under root, nobody; otherwise this user).
void ExpectWrittenInPlace(const char *what, mode_t folderMode) {
  for (const char *value : {"a much longer new value", "", "old"}) {
    TempDir dir;
    dir.Write("t.ini", kOld);
    const std::string file = dir.Path("t.ini");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), folderMode), 0);
    const ino_t inode = InodeOf(file);
    std::optional<int> written =
        RunUnprivileged([&] { return WriteNow("S", "k", value, file.c_str()); });
    ::chmod(dir.path().c_str(), 0755);
    if (!written)
      GTEST_SKIP() << "cannot drop root privileges here (setuid to 65534 failed)";
    EXPECT_NE(*written, 0) << what << ", value " << value;
    EXPECT_EQ(dir.Read("t.ini"), "; kept\r\n[S]\r\nk=" + std::string(value) + "\r\n")
        << what << ", value " << value;
    EXPECT_EQ(InodeOf(file), inode) << what;
    EXPECT_EQ(ModeOf(file), 0666u) << what;
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"}) << what;
  }
}

TEST(ProfileReplace, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
  ExpectWrittenInPlace("read-only folder", 0555);
}

// In a sticky folder a temporary can be made beside a file of another owner, but not renamed over
// it. Only root can make the file of another owner (root's, written by nobody).
TEST(ProfileReplace, WritableFileOfAnotherOwnerInAStickyFolderIsWrittenInPlace) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root: only root makes a file that another user then writes";
  ExpectWrittenInPlace("sticky folder, file of another owner", 01777);
}

TEST(ProfileReplace, NewFileInAReadOnlyFolderGivesZero) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  std::string file = dir.Path("t.ini");
  std::optional<int> written =
      RunUnprivileged([&] { return WriteNow("S", "k", "v", file.c_str()); });
  ::chmod(dir.path().c_str(), 0755);
  if (!written)
    GTEST_SKIP() << "cannot drop root privileges here (setuid to 65534 failed)";
  EXPECT_EQ(*written, 0);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(ProfileReplace, WritesAsAnUnprivilegedUserWhereAllowed) {
  // The counterpart of the two cases above: the same child succeeds with a writable folder.
  TempDir dir;
  dir.Write("t.ini", kOld);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir.Path("t.ini").c_str(), 0666), 0);
  std::string file = dir.Path("t.ini");
  std::optional<int> written =
      RunUnprivileged([&] { return WriteNow("S", "k", "new", file.c_str()); });
  if (!written)
    GTEST_SKIP() << "cannot drop root privileges here (setuid to 65534 failed)";
  EXPECT_NE(*written, 0);
  EXPECT_EQ(dir.Read("t.ini"), "; kept\r\n[S]\r\nk=new\r\n");
}

TEST(ProfileReplace, KeepsThePermissionBits) {
  for (mode_t mode : {0600u, 0640u, 0604u, 0755u}) {
    TempDir dir;
    dir.Write("t.ini", kOld);
    ASSERT_EQ(::chmod(dir.Path("t.ini").c_str(), mode), 0);
    ASSERT_NE(WriteNow("S", "k", "new", dir.Path("t.ini").c_str()), 0);
    EXPECT_EQ(ModeOf(dir.Path("t.ini")), mode);
  }
}

TEST(ProfileReplace, NewFileTakesItsModeFromTheUmask) {
  TempDir dir;
  mode_t old = ::umask(027);
  BOOL written = WriteNow("S", "k", "v", dir.Path("t.ini").c_str());
  ::umask(old);
  ASSERT_NE(written, 0);
  EXPECT_EQ(ModeOf(dir.Path("t.ini")), 0640u);
}

TEST(ProfileReplace, SymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.Path("real").c_str(), 0755), 0);
  dir.Write("real/t.ini", kOld);
  ASSERT_EQ(::symlink("real/t.ini", dir.Path("link.ini").c_str()), 0);
  ASSERT_NE(WriteNow("S", "k", "new", dir.Path("link.ini").c_str()), 0);

  struct stat st = {};
  ASSERT_EQ(::lstat(dir.Path("link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  char target[256] = {};
  ASSERT_GT(::readlink(dir.Path("link.ini").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "real/t.ini");
  EXPECT_EQ(dir.Read("real/t.ini"), "; kept\r\n[S]\r\nk=new\r\n");
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"link.ini", "real"}));
}

TEST(ProfileReplace, DanglingLinkCreatesItsTarget) {
  TempDir dir;
  ASSERT_EQ(::symlink("target.ini", dir.Path("link.ini").c_str()), 0);
  ASSERT_NE(WriteNow("S", "k", "v", dir.Path("link.ini").c_str()), 0);
  struct stat st = {};
  ASSERT_EQ(::lstat(dir.Path("link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.Read("target.ini"), "[S]\r\nk=v\r\n");
}

// A reader that opened the file before the write keeps seeing the old text whole: the new
// text arrives as a new file, never by overwriting the old one where it lies.
TEST(ProfileReplace, ReplacesTheFileInsteadOfRewritingIt) {
  TempDir dir;
  dir.Write("t.ini", kOld);
  int fd = ::open(dir.Path("t.ini").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_NE(WriteNow("S", "k", "a much longer new value", dir.Path("t.ini").c_str()), 0);
  std::string seen(256, '\0');
  ssize_t n = ::pread(fd, seen.data(), seen.size(), 0);
  ::close(fd);
  ASSERT_GE(n, 0);
  seen.resize(size_t(n));
  EXPECT_EQ(seen, kOld);
  EXPECT_EQ(dir.Read("t.ini"), "; kept\r\n[S]\r\nk=a much longer new value\r\n");
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"});
}

TEST(ProfileReplace, ReadingChangesNothing) {
  TempDir dir;
  dir.Write("t.ini", kOld);
  ASSERT_EQ(::chmod(dir.Path("t.ini").c_str(), 0640), 0);
  struct stat before = {};
  ASSERT_EQ(::stat(dir.Path("t.ini").c_str(), &before), 0);
  char buffer[16];
  GetPrivateProfileStringA("S", "k", "", buffer, sizeof buffer, dir.Path("t.ini").c_str());
  GetPrivateProfileStringA("S", "missing", "", buffer, sizeof buffer, dir.Path("t.ini").c_str());
  struct stat after = {};
  ASSERT_EQ(::stat(dir.Path("t.ini").c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_EQ(dir.Read("t.ini"), kOld);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"});
}

} // namespace
