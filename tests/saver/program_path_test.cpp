// Where the wrapper looks for the program: beside itself, then the installed layout.
#include <gtest/gtest.h>

#include "saver/program_path.h"

namespace saver {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(ProgramCandidates, BesideTheWrapperFirstThenTheInstalledBinFolder) {
  EXPECT_EQ(ProgramCandidates("/usr/libexec/xscreensaver/ravelon-saver", "../../bin"),
            (Paths{"/usr/libexec/xscreensaver/ravelon", "/usr/bin/ravelon"}));
  EXPECT_EQ(ProgramCandidates("/opt/r/lib/ravelon-saver", "/usr/local/bin"),
            (Paths{"/opt/r/lib/ravelon", "/usr/local/bin/ravelon"}));
  // Both in one folder: one place, tried once.
  EXPECT_EQ(ProgramCandidates("/opt/r/bin/ravelon-saver", "."), (Paths{"/opt/r/bin/ravelon"}));
}

TEST(OwnRealPath, IsThisTestItself) {
  const std::optional<std::filesystem::path> own = OwnRealPath();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->is_absolute());
  EXPECT_TRUE(std::filesystem::equivalent(*own, "/proc/self/exe"));
}

} // namespace
} // namespace saver
