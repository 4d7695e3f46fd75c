// A replacement removes the temporary files of its own file that a killed process left, and
// nothing else: not another file's, not a live process's, not a link, not a name of another form.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/settings/tempdir.h"
#include "tests/settings/write_now.h"

namespace {

// The pid of a process that has ended and been reaped.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(StaleTemporaries, OnlyThoseOfTheFileLeftByAGoneProcessAreRemoved) {
  TempDir dir;
  dir.Write("t.ini", "[S]\r\nk=1\r\n");
  const std::string gone = std::to_string(GonePid());
  const std::string alive = std::to_string(::getppid());
  const std::string random = "0123456789abcdef";
  const std::string stale[] = {".t.ini.tmp-" + gone + "-" + random};
  const std::string kept[] = {
      ".t.ini.tmp-" + alive + "-" + random,       // its process still runs
      ".u.ini.tmp-" + gone + "-" + random,        // another file's
      ".t.ini.tmp-" + gone + "-0123456789abcdeX", // not our form
      ".t.ini.tmp-" + gone + "-" + random + "0",  // nor this
      ".t.ini.tmp-x" + gone + "-" + random,       // nor this
      "t.ini.tmp-" + gone + "-" + random,         // nor this
  };
  for (const std::string &name : stale)
    dir.Write(name, "left");
  for (const std::string &name : kept)
    dir.Write(name, "other");
  const std::string link = ".t.ini.tmp-" + gone + "-fedcba9876543210";
  ASSERT_EQ(::symlink("t.ini", dir.Path(link).c_str()), 0);

  ASSERT_NE(WriteNow("S", "k", "2", dir.Path("t.ini").c_str()), 0);
  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert({"t.ini", link});
  EXPECT_EQ(dir.Entries(), expected);
  EXPECT_EQ(dir.Read("t.ini"), "[S]\r\nk=2\r\n");
}

} // namespace
