// The Windows build's tests under Wine; the one argument is the Windows build folder.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/windows/wine_session.h"

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [gtest options] WINDOWS-BUILD-FOLDER\n", argv[0]);
    return 2;
  }
  ::testing::AddGlobalTestEnvironment(new winetest::WineSession(argv[1]));
  return RUN_ALL_TESTS();
}
