#include "tests/x11/host_folders.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace x11test {

HostFolders::HostFolders(const TestUser &user) {
  // Under /tmp whatever TMPDIR says: a TMPDIR inside root's home is closed to the other user.
  std::string pattern = "/tmp/ravelon-host-XXXXXX";
  if (!::mkdtemp(pattern.data()))
    return;
  root_ = pattern;
  ok_ = ::chmod(root_.c_str(), 0755) == 0 && ::mkdir(prefix().c_str(), 0755) == 0 &&
        ::chmod(prefix().c_str(), 0755) == 0 && ::mkdir(logs().c_str(), 0700) == 0;
  // The user's own: the runtime directory must be private, or Qt complains about it.
  for (const std::string &dir : {home(), runtime()}) {
    ok_ = ok_ && ::mkdir(dir.c_str(), 0700) == 0 &&
          (!user.switched || ::chown(dir.c_str(), user.uid, user.gid) == 0);
  }
}

HostFolders::~HostFolders() {
  if (root_.empty())
    return;
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

} // namespace x11test
