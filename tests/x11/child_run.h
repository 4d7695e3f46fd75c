// Another program running beside the test: started in a folder of its own with a changed
// environment, its output kept in files, and ended by the test if it outlives it.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace x11test {

// A variable of the child's environment: this process's value replaced, or removed (nullopt).
struct EnvChange {
  std::string name;
  std::optional<std::string> value;
};

// A UTF-8 locale, as a desktop session has, whatever the runner's: under the C locale of a bare
// login, Qt 6.8 warns in four lines on standard error that it switches to C.UTF-8.
inline const std::vector<EnvChange> kSessionLocale = {
    {"LANG", "C.UTF-8"}, {"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}};

struct ChildCommand {
  std::string program;
  std::vector<std::string> args;
  std::vector<EnvChange> env;
  std::string cwd;        // empty: this process's
  std::string stdoutPath; // empty: discarded
  std::string stderrPath;
  bool stdinPipe = false; // standard input from the test (ChildRun::write), else /dev/null
};

class ChildRun {
public:
  explicit ChildRun(const ChildCommand &command);
  ~ChildRun(); // a child still running is killed
  ChildRun(const ChildRun &) = delete;
  ChildRun &operator=(const ChildRun &) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::string &error() const { return error_; }
  bool running();
  // Writes to the child's standard input (stdinPipe); false when it cannot take the bytes.
  bool write(const std::string &bytes);
  // Sends the signal to the child; false when it has ended already.
  bool sendSignal(int sig);
  // Waits for the end for up to timeoutMs; false when the child is still running.
  bool waitExit(int timeoutMs);
  bool exited() const { return exited_; } // normally, not by a signal
  int status() const { return status_; }  // the exit status when exited
  int signal() const { return signal_; }  // the signal that ended it, or 0
  // How the end went, for failure messages.
  std::string describe() const;

private:
  bool reap(bool block);

  pid_t pid_ = -1;
  int stdin_ = -1;
  bool ended_ = false;
  bool exited_ = false;
  int status_ = -1;
  int signal_ = 0;
  std::string error_;
};

// Runs a short helper program to its end; its exit status, or nullopt when it did not end
// normally within timeoutMs.
std::optional<int> RunToEnd(const ChildCommand &command, int timeoutMs);

} // namespace x11test
