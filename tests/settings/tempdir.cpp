/*
 * Makes a uniquely named folder on disk, reads, writes and lists entries by paths built from its
 * name, and deletes the whole tree on destruction. path_ is set once in the constructor, and the
 * other methods depend on it. The separate RunUnprivileged carries a callback's result out of a
 * forked child as its exit status.
 */
#include "tests/settings/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TempDir::TempDir() {
  const char *base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/ravelon-settings-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this call.
  if (!::mkdtemp(pattern.data()))
    ADD_FAILURE() << "cannot create a scratch folder from " << pattern;
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken permissions away from the folder; without write and search rights its
  // entries could not be removed. The error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string &name, const std::string &bytes) const {
  std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << Path(name);
}

std::optional<std::string> TempDir::Read(const std::string &name) const {
  struct stat st {};
  // stat follows links, so a link to a regular file is read as that file, while a folder gives
  // nothing.
  if (::stat(Path(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  std::ifstream in(Path(name), std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempDir::Exists(const std::string &name) const {
  struct stat st {};
  // lstat looks at the entry itself, so a dangling link counts as existing.
  return ::lstat(Path(name).c_str(), &st) == 0;
}

std::set<std::string> TempDir::Entries() const {
  std::set<std::string> names;
  if (DIR *dir = ::opendir(path_.c_str())) {
    while (dirent *e = ::readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != "..")
        names.insert(name);
    }
    ::closedir(dir);
  }
  return names;
}

std::optional<int> RunUnprivileged(const std::function<int()> &body) {
  if (::geteuid() != 0)
    return body();
  constexpr int kCannotDrop = 99;
  pid_t child = ::fork();
  if (child < 0)
    return std::nullopt;
  // The child leaves through _exit, so the exit handlers and buffered output inherited from the
  // parent do not run twice. The mask limits the result to 0..63, which keeps it apart from
  // kCannotDrop; a body returning 64 would come back as 0.
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The order matters: once setuid has given up root, the group calls would be refused.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      ::_exit(kCannotDrop);
    ::_exit(body() & 0x3F);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) == kCannotDrop)
    return std::nullopt;
  return WEXITSTATUS(status);
}
