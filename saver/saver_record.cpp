#include "saver/saver_record.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace saver {
namespace {

constexpr char kSaverSwitch[] = "/s";
constexpr size_t kMaxRecord = 64;

std::optional<std::string> ReadText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

template <typename T> std::optional<T> Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

} // namespace

std::string FormatRecord(const SaverProcess &process) {
  return std::to_string(process.pid) + " " + std::to_string(process.startTime) + "\n";
}

std::optional<SaverProcess> ParseRecord(const std::string &text) {
  if (!text.ends_with('\n'))
    return std::nullopt;
  const std::string_view line(text.data(), text.size() - 1);
  const size_t space = line.find(' ');
  if (space == std::string_view::npos)
    return std::nullopt;
  const std::optional<pid_t> pid = Number<pid_t>(line.substr(0, space));
  const std::optional<unsigned long long> start =
      Number<unsigned long long>(line.substr(space + 1));
  if (!pid || *pid <= 1 || !start)
    return std::nullopt;
  return SaverProcess{*pid, *start};
}

std::optional<unsigned long long> StartTimeOf(pid_t pid) {
  const std::optional<std::string> stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
  if (!stat)
    return std::nullopt;
  // The command's name, in parentheses, may hold spaces and parentheses: the fields that follow
  // are counted from the last ')'. The start time is the 22nd field, the 20th after it.
  const size_t close = stat->rfind(')');
  if (close == std::string::npos)
    return std::nullopt;
  std::istringstream fields(stat->substr(close + 1));
  std::string field;
  for (int i = 0; i < 20; ++i) {
    if (!(fields >> field))
      return std::nullopt;
  }
  return Number<unsigned long long>(field);
}

bool IsRecordedSaver(const SaverProcess &process,
                     const std::vector<std::filesystem::path> &programs) {
  const std::string proc = "/proc/" + std::to_string(process.pid);
  struct stat owner = {};
  if (::stat(proc.c_str(), &owner) != 0 || owner.st_uid != ::getuid())
    return false;
  if (StartTimeOf(process.pid) != process.startTime)
    return false;
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink(proc + "/exe", error);
  if (error)
    return false;
  bool known = false;
  for (const std::filesystem::path &program : programs) {
    std::error_code ignored;
    known = known || std::filesystem::equivalent(exe, program, ignored);
  }
  // The program's name, then the switch alone: the saver, not the application or a preview.
  const std::optional<std::string> cmdline = ReadText(proc + "/cmdline");
  if (!known || !cmdline)
    return false;
  const size_t first = cmdline->find('\0');
  return first != std::string::npos &&
         cmdline->substr(first + 1) == std::string(kSaverSwitch) + '\0';
}

std::optional<RecordFile> RecordFile::Open(const std::string &runtimeDir, std::string *why) {
  if (runtimeDir.empty() || runtimeDir.front() != '/') {
    *why = "XDG_RUNTIME_DIR is not set to an absolute folder";
    return std::nullopt;
  }
  struct stat dir = {};
  if (::stat(runtimeDir.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
    *why = "XDG_RUNTIME_DIR " + runtimeDir + " is not a folder";
    return std::nullopt;
  }
  // Another user who could write there could leave a record naming any of our processes.
  if (dir.st_uid != ::getuid() || (dir.st_mode & (S_IWGRP | S_IWOTH))) {
    *why = "XDG_RUNTIME_DIR " + runtimeDir + " is not ours alone";
    return std::nullopt;
  }
  const std::string path = runtimeDir + "/" + kRecordName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *why = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  RecordFile file(fd);
  struct stat record = {};
  if (::fstat(fd, &record) != 0 || !S_ISREG(record.st_mode) || record.st_uid != ::getuid()) {
    *why = path + " is not a file of ours";
    return std::nullopt;
  }
  if ((record.st_mode & 0777) != 0600 && ::fchmod(fd, 0600) != 0) {
    *why = "cannot make " + path + " private: " + std::strerror(errno);
    return std::nullopt;
  }
  int locked;
  while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    *why = "cannot lock " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return file;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

std::optional<SaverProcess> RecordFile::read() const {
  char text[kMaxRecord + 1];
  const ssize_t n = ::pread(fd_, text, kMaxRecord + 1, 0);
  if (n <= 0 || size_t(n) > kMaxRecord)
    return std::nullopt;
  return ParseRecord(std::string(text, size_t(n)));
}

bool RecordFile::write(const SaverProcess &process) const {
  const std::string text = FormatRecord(process);
  return ::ftruncate(fd_, 0) == 0 &&
         ::pwrite(fd_, text.data(), text.size(), 0) == ssize_t(text.size());
}

bool RecordFile::clear() const {
  return ::ftruncate(fd_, 0) == 0;
}

} // namespace saver
