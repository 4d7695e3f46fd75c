// The Windows build's tests under Wine; the arguments are the x86_64 and i686 Windows builds.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/windows/wine_session.h"

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s [gtest options] WINDOWS-BUILD WINDOWS-I686-BUILD\n", argv[0]);
    return 2;
  }
  ::testing::AddGlobalTestEnvironment(new winetest::WineSession(argv[1], argv[2]));
  return RUN_ALL_TESTS();
}
