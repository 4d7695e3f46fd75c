#include "tests/settings/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// $TMPDIR on POSIX, the user's temporary folder on Windows.
std::filesystem::path TemporaryFolder() {
#ifndef _WIN32
  if (const char *base = std::getenv("TMPDIR"); base && *base)
    return base;
  return "/tmp";
#else
  std::error_code ec;
  return std::filesystem::temp_directory_path(ec);
#endif
}

} // namespace

TempDir::TempDir() {
  const std::filesystem::path base = TemporaryFolder();
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate =
        base / ("ravelon-settings-" + std::to_string(random() % 1000000000000u));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, ec);
      path_ = candidate.generic_string();
    }
  }
  if (path_.empty())
    ADD_FAILURE() << "cannot create a scratch folder in " << base.string();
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
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Path(name), ec))
    return std::nullopt;
  std::ifstream in(Path(name), std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempDir::Exists(const std::string &name) const {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(Path(name), ec));
}

std::set<std::string> TempDir::Entries() const {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto &entry : std::filesystem::directory_iterator(path_, ec))
    names.insert(entry.path().filename().string());
  return names;
}

#ifndef _WIN32
std::optional<int> RunUnprivileged(const std::function<int()> &body) {
  if (::geteuid() != 0)
    return body();
  constexpr int kCannotDrop = 99;
  pid_t child = ::fork();
  if (child < 0)
    return std::nullopt;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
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
#endif
