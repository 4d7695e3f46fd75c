// Icon resources hold one image per size, smallest first; a size given again replaces its image.
#include <gtest/gtest.h>

#include <vector>

#include "platform/api/resources.h"

namespace {

struct Registration {
  int side;
  COLORREF colour;
};

TEST(IconResourceTest, KeepsOneImagePerSizeSmallestFirst) {
  const Registration registrations[] = {{32, RGB(1, 0, 0)},
                                        {16, RGB(2, 0, 0)},
                                        {48, RGB(3, 0, 0)},
                                        {32, RGB(4, 0, 0)},
                                        {0, RGB(5, 0, 0)}};
  for (const Registration &r : registrations) {
    const std::vector<COLORREF> pixels(size_t(r.side) * size_t(r.side), r.colour);
    platform::RegisterIconResource(901, r.side, r.side, pixels.data());
  }
  const HICON__ *icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(901));
  ASSERT_NE(icon, nullptr);
  const Registration expected[] = {{16, RGB(2, 0, 0)}, {32, RGB(4, 0, 0)}, {48, RGB(3, 0, 0)}};
  ASSERT_EQ(icon->Images().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].side);
    EXPECT_EQ(icon->Images()[i].width, expected[i].side);
    EXPECT_EQ(icon->Images()[i].height, expected[i].side);
    EXPECT_EQ(icon->Images()[i].pixels,
              std::vector<COLORREF>(size_t(expected[i].side) * size_t(expected[i].side),
                                    expected[i].colour));
  }
  EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(902)), nullptr);
  // A null instance names the system's icons, not the program's; a name is not a number.
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(901)), nullptr);
  EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), "901"), nullptr);
}

TEST(IconResourceTest, DrawsItsImagesOnlyWhenTheyAreAskedForAndOnce) {
  static int draws = 0;
  draws = 0;
  platform::RegisterIconDrawer(904, 2, [](int side) {
    ++draws;
    return std::vector<COLORREF>(size_t(side) * size_t(side), RGB(9, 8, 7));
  });
  const HICON__ *icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(904));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(draws, 0) << "loading the icon drew it";
  ASSERT_EQ(icon->Images().size(), 1u);
  EXPECT_EQ(icon->Images()[0].pixels, std::vector<COLORREF>(4, RGB(9, 8, 7)));
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(904)), icon);
}

} // namespace
