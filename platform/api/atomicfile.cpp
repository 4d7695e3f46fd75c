#include "platform/api/atomicfile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform::files {

namespace {

std::string Folder(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    data.remove_prefix(size_t(n));
  }
  return true;
}

// A new, exclusively created file beside the target; its name starts with a dot so that it
// stays out of sight, and the mode 0666 lets the umask decide a new file's permissions.
int CreateTemporary(const std::string &target, std::string &tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = Folder(target) + "/." + BaseName(target).substr(0, 200) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    tempPath = stem + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
               std::to_string(now.tv_nsec);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

void SyncFolder(const std::string &target) {
  int fd = ::open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd); // the rename has happened; this only makes it durable sooner
  ::close(fd);
}

} // namespace

std::string NativePath(const char *path) {
  std::string native = path ? path : "";
  for (char &c : native)
    if (c == '\\')
      c = '/';
  return native;
}

std::optional<std::string> ReadRegularFile(const std::string &path) {
  // Non-blocking, so that a FIFO in the file's place cannot hang the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    return std::nullopt;
  struct stat st {};
  std::optional<std::string> text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    text.emplace();
    char chunk[65536];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0) {
        text.reset();
        break;
      }
      if (n == 0)
        break;
      text->append(chunk, size_t(n));
    }
  }
  ::close(fd);
  return text;
}

std::string ResolveTarget(const std::string &path) {
  if (char *real = ::realpath(path.c_str(), nullptr)) {
    std::string resolved = real;
    std::free(real);
    return resolved;
  }
  // A link whose target does not exist yet: follow it by hand, so the write creates the target
  // and the link stays.
  std::string at = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      break;
    char link[PATH_MAX];
    ssize_t n = ::readlink(at.c_str(), link, sizeof link - 1);
    if (n <= 0)
      break;
    std::string next(link, size_t(n));
    at = next.front() == '/' ? next : Folder(at) + "/" + next;
  }
  return at;
}

bool ReplaceFile(const std::string &target, const std::string &text) {
  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT)
    return false;
  if (exists &&
      (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
    return false; // a directory in its place, or a file we may not write

  std::string tempPath;
  int fd = CreateTemporary(target, tempPath);
  if (fd < 0)
    return false;
  if (exists) {
    // Best effort: the owner only changes back when we run as root, and some file systems
    // keep no modes. The mode comes last, since a change of owner clears set-id bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
    }
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }
  SyncFolder(target);
  return true;
}

} // namespace platform::files
