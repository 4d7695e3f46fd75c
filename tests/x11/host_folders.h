// The folders of a test that runs a screen-saver host as another user: an install prefix that
// user can read and run, and a home, a runtime directory and logs. Removed after the test.
#pragma once

#include <string>

#include "tests/x11/test_user.h"

namespace x11test {

class HostFolders {
public:
  explicit HostFolders(const TestUser &user);
  ~HostFolders();
  HostFolders(const HostFolders &) = delete;
  HostFolders &operator=(const HostFolders &) = delete;

  bool ok() const { return ok_; }
  std::string prefix() const { return root_ + "/prefix"; }
  std::string home() const { return root_ + "/home"; }
  std::string runtime() const { return root_ + "/runtime"; }
  std::string logs() const { return root_ + "/logs"; }

private:
  std::string root_;
  bool ok_ = false;
};

} // namespace x11test
