// The record of the saver that `ravelon-saver --wayland-start` left running: a file in the
// user's runtime directory naming its process, and the checks that a process it names is really
// that saver, so that a stale record never gets a stranger killed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace saver {

// A process as the record names it: its id and the kernel's start time for it, which tells it
// apart from a later process given the same id.
struct SaverProcess {
  pid_t pid = 0;
  unsigned long long startTime = 0;
};

// The record's text, and the record read back (nullopt for anything else, an empty file too).
std::string FormatRecord(const SaverProcess &process);
std::optional<SaverProcess> ParseRecord(const std::string &text);

// The start time of a live process, from /proc; nullopt when there is none with that id.
std::optional<unsigned long long> StartTimeOf(pid_t pid);

// Whether the process is the saver the record names: still the same process (same start time),
// ours, running one of the programs with just the saver's switch.
bool IsRecordedSaver(const SaverProcess &process,
                     const std::vector<std::filesystem::path> &programs);

// The record file, open and locked against another start or stop until it is closed.
class RecordFile {
public:
  // Opens (making when missing, mode 0600) the record in the runtime directory; the directory
  // must be ours and closed to others. Nullopt with the reason in *why.
  static std::optional<RecordFile> Open(const std::string &runtimeDir, std::string *why);
  RecordFile(RecordFile &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RecordFile &operator=(RecordFile &&) = delete;
  ~RecordFile();

  std::optional<SaverProcess> read() const;
  bool write(const SaverProcess &process) const;
  bool clear() const;

private:
  explicit RecordFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

inline constexpr char kRecordName[] = "ravelon-saver.pid";

} // namespace saver
