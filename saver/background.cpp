#include "saver/background.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "saver/saver_record.h"

namespace saver {
namespace {

// pidfd_open and pidfd_send_signal through the system call itself: glibc's <sys/pidfd.h> of
// Debian 12 (before its later updates) and of Debian 13 declares them without C linkage, so a
// C++ program that calls them does not link there.
int PidfdOpen(pid_t pid) {
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

int PidfdSendSignal(int pidfd, int signal) {
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

constexpr int kFailed = 1;
constexpr int kCannotRun = 127;
// The saver ends at once on SIGTERM; one that does not within this is killed, so that it never
// stays under the locker.
constexpr int kTermWaitMs = 3000;
constexpr int kKillWaitMs = 1000;

std::optional<RecordFile> OpenRecord(const std::string &runtimeDir) {
  std::string why;
  std::optional<RecordFile> record = RecordFile::Open(runtimeDir, &why);
  if (!record)
    std::cerr << "ravelon-saver: " << why << "\n";
  return record;
}

// Forks and execs `program /s`; the child's pid, or -1 with errno set to why exec failed.
pid_t Spawn(const std::filesystem::path &program) {
  // Closed by a successful exec; otherwise the child writes its errno into it.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0)
    return -1;
  const std::string path = program.string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Its own session, so that the idle daemon's terminal or process group ending does not end
    // it; and signals as a fresh program has them, whatever the daemon blocked or ignored.
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD})
      ::signal(sig, SIG_DFL);
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0)
      ::dup2(null, STDIN_FILENO);
    char slashS[] = "/s";
    char *const argv[] = {const_cast<char *>(path.c_str()), slashS, nullptr};
    ::execv(path.c_str(), argv);
    const int why = errno;
    (void)!::write(report[1], &why, sizeof why);
    ::_exit(kCannotRun);
  }
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    return -1;
  }
  int why = 0;
  ssize_t n;
  while ((n = ::read(report[0], &why, sizeof why)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n == sizeof why) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    errno = why;
    return -1;
  }
  return pid;
}

// Waits for the process behind the pidfd to end; whether it did within timeoutMs.
bool WaitGone(int pidfd, int timeoutMs) {
  pollfd gone{pidfd, POLLIN, 0};
  int n;
  while ((n = ::poll(&gone, 1, timeoutMs)) < 0 && errno == EINTR) {
  }
  return n > 0;
}

} // namespace

int StartInBackground(const std::vector<std::filesystem::path> &programs,
                      const std::string &runtimeDir) {
  const std::optional<RecordFile> record = OpenRecord(runtimeDir);
  if (!record)
    return kFailed;
  if (const std::optional<SaverProcess> running = record->read();
      running && IsRecordedSaver(*running, programs))
    return EXIT_SUCCESS;
  std::string tried;
  for (const std::filesystem::path &program : programs) {
    const pid_t pid = Spawn(program);
    if (pid > 0) {
      // The child has exec'd: /proc shows the saver itself from here on.
      const std::optional<unsigned long long> start = StartTimeOf(pid);
      if (!start || !record->write({pid, *start})) {
        std::cerr << "ravelon-saver: the saver runs as process " << pid
                  << " but cannot be recorded in " << runtimeDir << "/" << kRecordName << "\n";
        return kFailed;
      }
      return EXIT_SUCCESS;
    }
    const int error = errno;
    tried += (tried.empty() ? "" : " or ") + program.string();
    if (error != ENOENT && error != ENOTDIR) {
      std::cerr << "ravelon-saver: cannot run " << tried << ": " << std::strerror(error) << "\n";
      return kCannotRun;
    }
  }
  std::cerr << "ravelon-saver: cannot run " << tried << ": " << std::strerror(ENOENT) << "\n";
  return kCannotRun;
}

int StopInBackground(const std::vector<std::filesystem::path> &programs,
                     const std::string &runtimeDir) {
  const std::optional<RecordFile> record = OpenRecord(runtimeDir);
  if (!record)
    return kFailed;
  const std::optional<SaverProcess> recorded = record->read();
  if (!recorded || !IsRecordedSaver(*recorded, programs)) {
    // Nothing of ours runs: the saver ended at the user's input, or the record is stale.
    record->clear();
    return EXIT_SUCCESS;
  }
  // A pidfd holds on to this very process; checked again once held, a process that took the
  // id in between is never signalled.
  const int pidfd = PidfdOpen(recorded->pid);
  if (pidfd < 0 || !IsRecordedSaver(*recorded, programs)) {
    if (pidfd >= 0)
      ::close(pidfd);
    record->clear();
    return EXIT_SUCCESS;
  }
  int status = EXIT_SUCCESS;
  if (PidfdSendSignal(pidfd, SIGTERM) == 0 && !WaitGone(pidfd, kTermWaitMs)) {
    std::cerr << "ravelon-saver: the saver (process " << recorded->pid
              << ") did not end on SIGTERM; killing it\n";
    if (PidfdSendSignal(pidfd, SIGKILL) != 0 || !WaitGone(pidfd, kKillWaitMs))
      status = kFailed;
  }
  ::close(pidfd);
  record->clear();
  return status;
}

} // namespace saver
