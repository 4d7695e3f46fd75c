// The profile functions' files on POSIX: replacement by rename, links followed, a folder in the
// user's configuration folder standing for the Windows directory.
#include "platform/profile/files_posix.h"
#include "platform/profile/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/profile/tempfiles_posix.h"

namespace platform::files {

namespace {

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

// A new, exclusively created file beside the target, named so that a later replacement can
// tell it was left by a process that is gone. The mode 0666 lets the umask decide a new file's
// permissions.
int CreateTemporary(const std::string &target, std::string &tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = TemporaryNameFor(target);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

// The rest of the file from where `fd` stands; nothing when a read fails. `sizeHint`, the
// file's size as fstat gave it, lets a large file be read straight into its string.
std::optional<std::string> ReadRest(int fd, off_t sizeHint = 0) {
  std::string text;
  size_t used = 0;
  text.resize(sizeHint > 0 ? size_t(sizeHint) + 1 : 65536); // one more, to see the end at once
  for (;;) {
    if (used == text.size())
      text.resize(text.size() * 2);
    ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return std::nullopt;
    if (n == 0) {
      text.resize(used);
      return text;
    }
    used += size_t(n);
  }
}

bool WriteAllAt(int fd, std::string_view data, off_t at) {
  while (!data.empty()) {
    ssize_t n = ::pwrite(fd, data.data(), data.size(), at);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    data.remove_prefix(size_t(n));
    at += n;
  }
  return true;
}

// A folder that refuses new entries (permissions, or a sticky folder and someone else's file);
// not a full disk or a failing one, where writing in place would fare no better.
bool FolderRefuses(int error) {
  return error == EACCES || error == EPERM;
}

// Best effort after a rewrite in place failed: the old bytes from `from` on, and the old length.
void PutBack(int fd, std::string_view old, size_t from) {
  if (WriteAllAt(fd, old.substr(from), off_t(from)) && ::ftruncate(fd, off_t(old.size())) == 0)
    ::fsync(fd);
}

// The file rewritten where it lies: the bytes from the first that differs onwards, with room
// for a longer text reserved before any byte changes. Should a write still fail, the old
// bytes are put back.
bool RewriteInPlace(const std::string &target, std::string_view text) {
  int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0)
    return false;
  struct stat st = {};
  std::optional<std::string> old;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    old = ReadRest(fd);
  bool ok = old.has_value();
  if (ok && text.size() > old->size()) {
    int error = ::posix_fallocate(fd, off_t(old->size()), off_t(text.size() - old->size()));
    ok = error == 0 || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
    if (!ok)
      PutBack(fd, *old, old->size());
  }
  if (ok) {
    size_t same = 0;
    while (same < text.size() && same < old->size() && text[same] == (*old)[same])
      ++same;
    ok = WriteAllAt(fd, text.substr(same), off_t(same)) &&
         ::ftruncate(fd, off_t(text.size())) == 0 && ::fsync(fd) == 0;
    if (!ok)
      PutBack(fd, *old, same);
  }
  ok = (::close(fd) == 0) && ok;
  return ok;
}

void SyncFolder(const std::string &target) {
  int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd); // the rename has happened; this only makes it durable sooner
  ::close(fd);
}

// The file a write to `path` must replace: symbolic links followed to their final target,
// whether or not that target exists yet.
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
    struct stat st = {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      break;
    char link[PATH_MAX];
    ssize_t n = ::readlink(at.c_str(), link, sizeof link - 1);
    if (n <= 0)
      break;
    std::string next(link, size_t(n));
    at = next.front() == '/' ? next : FolderOf(at) + "/" + next;
  }
  return at;
}

// The user's home: $HOME, or the account's entry when it is unset; empty when neither says.
std::string HomeFolder() {
  if (const char *home = std::getenv("HOME"); home && *home)
    return home;
  if (const passwd *account = ::getpwuid(::getuid()); account && account->pw_dir)
    return account->pw_dir;
  return "";
}

bool Writable(const std::string &path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

} // namespace

std::string NativePath(const char *path) {
  std::string native = path ? path : "";
  for (char &c : native)
    if (c == '\\')
      c = '/';
  return native;
}

std::string FolderOf(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> ReadRegularFile(const std::string &path) {
  // Non-blocking, so that a FIFO in the file's place cannot hang the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    return std::nullopt;
  struct stat st = {};
  std::optional<std::string> text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    text = ReadRest(fd, st.st_size);
  ::close(fd);
  return text;
}

bool ReplaceContents(const std::string &target, const std::string &text) {
  struct stat old = {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT)
    return false;
  if (exists &&
      (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
    return false; // a directory in its place, or a file we may not write

  RemoveStaleTemporaries(target); // left by a save that was killed; their room may be needed
  std::string tempPath;
  int fd = CreateTemporary(target, tempPath);
  if (fd < 0)
    return exists && FolderRefuses(errno) && RewriteInPlace(target, text);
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
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(tempPath.c_str());
    return exists && FolderRefuses(error) && RewriteInPlace(target, text);
  }
  SyncFolder(target);
  return true;
}

std::string CacheKey(const std::string &nativePath) {
  const std::string target = ResolveTarget(nativePath);
  const std::string folder = FolderOf(target);
  char *real = ::realpath(folder.c_str(), nullptr);
  if (!real)
    return target;
  std::string key = real;
  std::free(real);
  const size_t slash = target.rfind('/');
  key += (key == "/" ? "" : "/") + (slash == std::string::npos ? target : target.substr(slash + 1));
  return key;
}

std::string UserFolder(const char *variable, const char *underHome) {
  std::string dir;
  if (const char *xdg = std::getenv(variable); xdg && xdg[0] == '/')
    dir = xdg;
  else if (std::string home = HomeFolder(); home.starts_with('/'))
    dir = home + "/" + underHome;
  while (dir.size() > 1 && dir.back() == '/')
    dir.pop_back();
  return dir;
}

std::string ConfigFolder() {
  return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::string SaverFolder() {
  const std::string config = ConfigFolder();
  return config.empty() ? "" : (config == "/" ? "" : config) + "/ravelon";
}

// The saver kept its file in the configuration folder itself before it had a folder of its own.
std::string FormerFileOf(const std::string &nativePath) {
  const std::string saver = SaverFolder();
  if (saver.empty() || FolderOf(nativePath) != saver)
    return "";
  struct stat st = {};
  if (::lstat(nativePath.c_str(), &st) == 0 || errno != ENOENT)
    return "";
  const std::string former =
      FolderOf(saver) + (FolderOf(saver) == "/" ? "" : "/") + nativePath.substr(saver.size() + 1);
  return ::lstat(former.c_str(), &st) == 0 ? former : "";
}

bool MakePrivateFolders(const std::string &folder) {
  struct stat st = {};
  if (::stat(folder.c_str(), &st) == 0)
    return S_ISDIR(st.st_mode);
  if (errno != ENOENT)
    return false;
  const std::string parent = FolderOf(folder);
  if (parent.size() < folder.size() && !MakePrivateFolders(parent))
    return false;
  if (::mkdir(folder.c_str(), 0700) != 0)
    return errno == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return ::chmod(folder.c_str(), 0700) == 0; // the umask may have taken the owner's bits
}

// The Windows directory always exists where the profile functions came from; here the saver's
// folder is the user's and may not exist yet, so a write into it makes it first.
void PrepareFolderFor(const std::string &file) {
  const std::string saver = SaverFolder();
  if (!saver.empty() && FolderOf(file) == saver)
    MakePrivateFolders(saver);
}

Editable CheckEditable(const std::string &key) {
  struct stat st = {};
  if (::stat(key.c_str(), &st) != 0)
    return errno == ENOENT && Writable(FolderOf(key), W_OK | X_OK) ? Editable::New : Editable::No;
  return S_ISREG(st.st_mode) && Writable(key, W_OK) ? Editable::Existing : Editable::No;
}

unsigned long CurrentProcess() {
  return static_cast<unsigned long>(::getpid());
}

} // namespace platform::files
