// The processes running a given program file, whoever started them and whoever they run as.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace x11test {

struct RunningProgram {
  pid_t pid = 0;
  std::vector<std::string> args; // without the program's name
  pid_t parent = 0;
  std::string display; // DISPLAY in the environment it started with; empty without one
};

// Every live process whose executable is that file (symbolic links resolved); ended ones that
// no one has reaped yet are not counted, nor a run's fork that has not exec'd yet.
std::vector<RunningProgram> ProcessesRunning(const std::string &program);

} // namespace x11test
