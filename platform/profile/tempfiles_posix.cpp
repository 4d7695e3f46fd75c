#include "platform/profile/tempfiles_posix.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/profile/files.h"

namespace platform::files {

namespace {

constexpr size_t kNameKept = 200; // of the target's name: the rest of a temporary's name fits
constexpr size_t kRandomDigits = 16;

// Everything before the pid: ".<name>.tmp-".
std::string TemporaryPrefix(const std::string &target) {
  const size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return "." + name.substr(0, kNameKept) + ".tmp-";
}

uint64_t RandomBits() {
  uint64_t bits = 0;
  // GRND_NONBLOCK makes the call fail rather than wait for the random pool; a failed or short read
  // falls through to the clock.
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == ssize_t(sizeof bits))
    return bits;
  static std::atomic<uint64_t> counter{0};
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The counter lands in the top 16 bits, so two calls at the same clock reading still differ.
  return (uint64_t(now.tv_sec) << 32) ^ uint64_t(now.tv_nsec) ^ (counter++ << 48);
}

bool AllOf(std::string_view text, bool (*ok)(char)) {
  for (char c : text)
    if (!ok(c))
      return false;
  return !text.empty();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f');
}

// The pid of a name "<prefix><pid>-<16 hex digits>", or 0 when the name has another form.
pid_t PidOfTemporary(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix)
    return 0;
  name.remove_prefix(prefix.size());
  const size_t dash = name.find('-');
  // At most nine digits keep the pid within an int. After the prefix, "412-00000000000000ff" has
  // its dash at 3 and 16 digits behind it, giving 412.
  if (dash == std::string_view::npos || dash > 9 || !AllOf(name.substr(0, dash), IsDigit) ||
      name.size() - dash - 1 != kRandomDigits || !AllOf(name.substr(dash + 1), IsHexDigit))
    return 0;
  pid_t pid = 0;
  for (char c : name.substr(0, dash))
    pid = pid * 10 + (c - '0');
  return pid;
}

// Signal 0 only tests for the process. EPERM means it exists under another user, so ESRCH alone
// counts as gone.
bool ProcessIsGone(pid_t pid) {
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::string TemporaryNameFor(const std::string &target) {
  char random[kRandomDigits + 1];
  std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(RandomBits()));
  return FolderOf(target) + "/" + TemporaryPrefix(target) + std::to_string(::getpid()) + "-" +
         random;
}

void RemoveStaleTemporaries(const std::string &target) {
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    return;
  DIR *entries = ::fdopendir(folder);
  if (!entries) {
    ::close(folder);
    return;
  }
  const std::string prefix = TemporaryPrefix(target);
  while (dirent *entry = ::readdir(entries)) {
    const pid_t pid = PidOfTemporary(entry->d_name, prefix);
    // Our own are never stale: this process replaces one file at a time.
    if (pid <= 0 || pid == ::getpid() || !ProcessIsGone(pid))
      continue;
    struct stat st = {};
    if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == ::geteuid())
      ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(entries); // closes `folder` too
}

} // namespace platform::files
