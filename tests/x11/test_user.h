// The user a test runs a program as when that program refuses to run as root (XScreenSaver
// does). Root makes an unprivileged system user for it once; anyone else is that user already.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/x11/child_run.h"

namespace x11test {

struct TestUser {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
  bool switched = false; // whether a program must be started under this user, not our own

  // The words that start a program as this user: empty when we are the user already.
  std::vector<std::string> launcher() const;

  // The environment of a session of this user alone, in `home` with `runtime`: nothing of the
  // desktop, the display or the home that runs the tests. `own`, what the host gives its
  // session itself, replaces what it names.
  std::vector<EnvChange> sessionEnvironment(const std::string &home, const std::string &runtime,
                                            const std::vector<EnvChange> &own) const;

  // `program` with `args` run as this user, with `env` in `cwd`.
  ChildCommand command(const std::string &program, const std::vector<std::string> &args,
                       std::vector<EnvChange> env, std::string cwd) const;
};

// Ourselves when we are not root; otherwise the system user `ravelon-test`, made when missing.
// Nullopt when there is none and none can be made, with the reason in *why.
std::optional<TestUser> UnprivilegedUser(std::string *why);

// The program that switches users, or empty when it is missing.
std::string SetprivProgram();

} // namespace x11test
