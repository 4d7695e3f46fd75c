// The profile functions' files on Windows: the same replacement as on POSIX through the
// system's file calls. A temporary file beside the target is written, flushed and moved over
// it with write-through; where the folder refuses the temporary or the move (a folder a normal
// user may not add to, or a file that another program holds open without sharing its
// deletion) but the file itself may be written, it is rewritten in place and flushed.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string_view>

#include "platform/profile/files.h"
#include "platform/wintypes/windef.h"

namespace platform::files {

namespace {

constexpr size_t kNameKept = 200; // of the target's name: the rest of a temporary's name fits
constexpr int kMoveAttempts = 10; // a scanner or indexer holds a file only for a moment
constexpr DWORD kMoveRetryMs = 50;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

size_t LastSeparator(const std::string &path) {
  return path.find_last_of("\\/");
}

std::string NameOf(const std::string &path) {
  const size_t at = LastSeparator(path);
  return at == std::string::npos ? path : path.substr(at + 1);
}

// Everything before the pid: ".<name>.tmp-".
std::string TemporaryPrefix(const std::string &target) {
  return "." + NameOf(target).substr(0, kNameKept) + ".tmp-";
}

uint64_t RandomBits() {
  static std::atomic<uint64_t> counter{0};
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  uint64_t bits = uint64_t(now.QuadPart) ^ (counter++ << 48);
  try {
    std::random_device device;
    bits ^= (uint64_t(device()) << 32) | device();
  } catch (...) {
    // the clock and the counter still make the name unlikely to be taken
  }
  return bits;
}

std::string TemporaryNameFor(const std::string &target) {
  char random[17];
  std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(RandomBits()));
  return FolderOf(target) + "\\" + TemporaryPrefix(target) +
         std::to_string(::GetCurrentProcessId()) + "-" + random;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f');
}

// The pid of a name "<prefix><pid>-<16 hex digits>", or 0 when the name has another form.
DWORD PidOfTemporary(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix)
    return 0;
  name.remove_prefix(prefix.size());
  const size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10 || name.size() - dash - 1 != 16)
    return 0;
  DWORD pid = 0;
  for (char c : name.substr(0, dash)) {
    if (!IsDigit(c))
      return 0;
    pid = pid * 10 + DWORD(c - '0');
  }
  for (char c : name.substr(dash + 1))
    if (!IsHexDigit(c))
      return 0;
  return pid;
}

bool ProcessIsGone(DWORD pid) {
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (!process)
    return ::GetLastError() == ERROR_INVALID_PARAMETER; // no such process
  const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return ended;
}

// Removes the temporary files of `target` that a killed save left behind (their process is
// gone); never our own, never a folder.
void RemoveStaleTemporaries(const std::string &target) {
  const std::string prefix = TemporaryPrefix(target);
  const std::string folder = FolderOf(target);
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((folder + "\\" + prefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return;
  do {
    const DWORD pid = PidOfTemporary(found.cFileName, prefix);
    if (pid == 0 || pid == ::GetCurrentProcessId() ||
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !ProcessIsGone(pid))
      continue;
    ::DeleteFileA((folder + "\\" + found.cFileName).c_str());
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
}

bool WriteAll(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = data.size() > 0x40000000 ? 0x40000000 : DWORD(data.size());
    DWORD written = 0;
    if (!::WriteFile(file, data.data(), chunk, &written, nullptr) || written == 0)
      return false;
    data.remove_prefix(written);
  }
  return true;
}

bool Seek(HANDLE file, uint64_t at) {
  LARGE_INTEGER to{};
  to.QuadPart = LONGLONG(at);
  return ::SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

bool WriteAllAt(HANDLE file, std::string_view data, uint64_t at) {
  return Seek(file, at) && WriteAll(file, data);
}

bool SetLength(HANDLE file, uint64_t length) {
  return Seek(file, length) && ::SetEndOfFile(file) != 0;
}

// The rest of the file from where it stands; nothing when a read fails.
std::optional<std::string> ReadRest(HANDLE file) {
  LARGE_INTEGER size{};
  std::string text;
  size_t used = 0;
  text.resize(::GetFileSizeEx(file, &size) && size.QuadPart > 0 ? size_t(size.QuadPart) + 1
                                                                : 65536);
  for (;;) {
    if (used == text.size())
      text.resize(text.size() * 2);
    const size_t room = text.size() - used;
    DWORD got = 0;
    if (!::ReadFile(file, text.data() + used, room > 0x40000000 ? 0x40000000 : DWORD(room), &got,
                    nullptr))
      return std::nullopt;
    if (got == 0) {
      text.resize(used);
      return text;
    }
    used += got;
  }
}

// A folder that refuses new entries or the move, or a target that another program holds open:
// not a full disk or a failing one, where writing in place would fare no better.
bool FolderRefuses(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

// Best effort after a rewrite in place failed: the old bytes from `from` on, and the old length.
void PutBack(HANDLE file, std::string_view old, size_t from) {
  if (WriteAllAt(file, old.substr(from), from) && SetLength(file, old.size()))
    ::FlushFileBuffers(file);
}

// The file rewritten where it lies: the bytes from the first that differs onwards, with room
// for a longer text reserved before any byte changes. Should a write still fail, the old
// bytes are put back.
bool RewriteInPlace(const std::string &target, std::string_view text) {
  HANDLE file = ::CreateFileA(target.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  std::optional<std::string> old;
  if (::GetFileType(file) == FILE_TYPE_DISK)
    old = ReadRest(file);
  bool ok = old.has_value();
  if (ok && text.size() > old->size()) {
    ok = SetLength(file, text.size());
    if (!ok)
      SetLength(file, old->size());
  }
  if (ok) {
    size_t same = 0;
    while (same < text.size() && same < old->size() && text[same] == (*old)[same])
      ++same;
    ok = WriteAllAt(file, text.substr(same), same) && SetLength(file, text.size()) &&
         ::FlushFileBuffers(file);
    if (!ok)
      PutBack(file, *old, same);
  }
  ok = ::CloseHandle(file) && ok;
  return ok;
}

// A new, exclusively created file beside the target.
HANDLE CreateTemporary(const std::string &target, std::string &tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = TemporaryNameFor(target);
    HANDLE file = ::CreateFileA(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
      return file;
  }
  return INVALID_HANDLE_VALUE;
}

// The temporary moved over the target, written through to the disk. A target held open by
// another program refuses the move for a moment; it is tried again a few times.
bool MoveOver(const std::string &tempPath, const std::string &target, DWORD &error) {
  for (int attempt = 0;; ++attempt) {
    if (::MoveFileExA(tempPath.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    error = ::GetLastError();
    if (attempt + 1 >= kMoveAttempts ||
        (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED &&
         error != ERROR_LOCK_VIOLATION))
      return false;
    ::Sleep(kMoveRetryMs);
  }
}

DWORD AttributesOf(const std::string &path) {
  return ::GetFileAttributesA(path.c_str());
}

bool Missing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Whether the folder takes a new file: the only sure answer is to make one (permissions on
// Windows are lists that no mode bit sums up).
bool FolderTakesNewFile(const std::string &folder) {
  std::string probe;
  HANDLE file = CreateTemporary(folder + "\\x", probe);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  ::CloseHandle(file);
  ::DeleteFileA(probe.c_str());
  return true;
}

} // namespace

std::string NativePath(const char *path) {
  return path ? path : ""; // Windows opens either separator
}

std::string FolderOf(const std::string &path) {
  const size_t at = LastSeparator(path);
  if (at == std::string::npos)
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
  // The root of a drive or of the current drive keeps its separator.
  if (at == 0 || (at == 2 && path[1] == ':'))
    return path.substr(0, at + 1);
  return path.substr(0, at);
}

std::string CacheKey(const std::string &nativePath) {
  char full[MAX_PATH * 4];
  const DWORD length = ::GetFullPathNameA(nativePath.c_str(), DWORD(sizeof full), full, nullptr);
  std::string key = length > 0 && length < sizeof full ? std::string(full, length) : nativePath;
  // Case is kept: the key is the path a new file is made under.
  for (char &c : key) {
    if (c == '/')
      c = '\\';
  }
  return key;
}

Editable CheckEditable(const std::string &key) {
  const DWORD attributes = AttributesOf(key);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND && FolderTakesNewFile(FolderOf(key)) ? Editable::New
                                                                              : Editable::No;
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
    return Editable::No;
  // Opening for writing changes nothing and tells whether the lists let us write.
  HANDLE file = ::CreateFileA(key.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    // Held open by another program for now: the flush tries again, and fails if it must.
    return ::GetLastError() == ERROR_SHARING_VIOLATION ? Editable::Existing : Editable::No;
  const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
  ::CloseHandle(file);
  return disk ? Editable::Existing : Editable::No;
}

std::optional<std::string> ReadRegularFile(const std::string &path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return std::nullopt;
  std::optional<std::string> text;
  if (::GetFileType(file) == FILE_TYPE_DISK)
    text = ReadRest(file);
  ::CloseHandle(file);
  return text;
}

bool ReplaceContents(const std::string &key, const std::string &text) {
  const DWORD attributes = AttributesOf(key);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && !Missing(::GetLastError()))
    return false;
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
    return false; // a folder in its place, or a file marked read-only

  RemoveStaleTemporaries(key); // left by a save that was killed; their room may be needed
  std::string tempPath;
  HANDLE file = CreateTemporary(key, tempPath);
  if (file == INVALID_HANDLE_VALUE)
    return exists && FolderRefuses(::GetLastError()) && RewriteInPlace(key, text);
  bool ok = WriteAll(file, text) && ::FlushFileBuffers(file);
  ok = ::CloseHandle(file) && ok;
  if (!ok) {
    ::DeleteFileA(tempPath.c_str());
    return false;
  }
  DWORD error = 0;
  if (!MoveOver(tempPath, key, error)) {
    ::DeleteFileA(tempPath.c_str());
    return exists && FolderRefuses(error) && RewriteInPlace(key, text);
  }
  return true;
}

unsigned long CurrentProcess() {
  return ::GetCurrentProcessId();
}

} // namespace platform::files
