// The profile functions' test tables of tests/settings, built for Windows against the Windows
// build's file code (ravelon-profile-tests.exe), run in the session's prefix.
#include <unistd.h>

#include "tests/windows/wine_test.h"

namespace winetest {
namespace {

// Wine's start, then some hundred small files written and read.
constexpr int kTablesMs = 120000;

class ProfileTablesUnderWine : public WineTest {};

TEST_F(ProfileTablesUnderWine, PassOnTheWindowsFileCode) {
  ASSERT_EQ(::access(session().profileTests().c_str(), R_OK), 0)
      << session().profileTests() << " is missing: tests/windows/run.sh builds it";
  x11test::ChildRun &run = Launch(session().profileTests(), {"--gtest_brief=1"});
  ASSERT_TRUE(run.waitExit(kTablesMs)) << "the tests did not finish" << Output();
  EXPECT_TRUE(run.exited()) << run.describe() << Output();
  EXPECT_EQ(run.status(), 0) << Output();
  // Every table ran: a build that lost them would pass with nothing to run.
  const std::string output = x11test::ReadFile(scratch_.logs() + "/stdout-1").value_or("");
  EXPECT_NE(output.find("[  PASSED  ] "), std::string::npos) << Output();
  EXPECT_EQ(output.find("[  PASSED  ] 0 tests"), std::string::npos) << Output();
}

} // namespace
} // namespace winetest
