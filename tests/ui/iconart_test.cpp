// Icon 128 as the desktop gets it: at every installed size a square picture of the room, with
// its white border on the edge rows and columns, the left fan on the floor at the bottom left,
// the right fan against the right wall at the bottom right, and balls of at least three of the
// ball colours; the small sizes crisp, with no blended pixels.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/api/resources.h"
#include "platform/api/windows.h"
#include "sim/objstruct.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // right and bottom inclusive
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

class Picture {
public:
  explicit Picture(const HICON__::Image &image) : image_(image) {}
  int Side() const { return image_.width; }
  COLORREF At(int x, int y) const { return image_.pixels[size_t(y) * size_t(Side()) + size_t(x)]; }

  // White rows from the top down the middle column: the border's thickness.
  int BorderWidth() const {
    int t = 0;
    while (t < Side() && At(Side() / 2, t) == kWhite)
      ++t;
    return t;
  }

  // The white shapes inside the border, each as its bounding box (4-connected).
  std::vector<Box> WhiteShapesInside(int border) const {
    std::vector<bool> seen(image_.pixels.size(), false);
    std::vector<Box> shapes;
    for (int y = border; y < Side() - border; ++y)
      for (int x = border; x < Side() - border; ++x) {
        if (seen[Index(x, y)] || At(x, y) != kWhite)
          continue;
        Box box;
        std::vector<std::pair<int, int>> todo{{x, y}};
        seen[Index(x, y)] = true;
        while (!todo.empty()) {
          auto [px, py] = todo.back();
          todo.pop_back();
          box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px),
                 std::max(box.bottom, py)};
          const std::pair<int, int> next[] = {
              {px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
          for (auto [nx, ny] : next)
            if (nx >= border && ny >= border && nx < Side() - border && ny < Side() - border &&
                !seen[Index(nx, ny)] && At(nx, ny) == kWhite) {
              seen[Index(nx, ny)] = true;
              todo.push_back({nx, ny});
            }
        }
        shapes.push_back(box);
      }
    return shapes;
  }

private:
  size_t Index(int x, int y) const { return size_t(y) * size_t(Side()) + size_t(x); }
  const HICON__::Image &image_;
};

// The palette entry (other than white) whose colour c is, at full strength or darkened toward
// the black ground, or -1.
int BallColourOf(COLORREF c) {
  const int rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
  for (int i = 1; i < 7; ++i) {
    int level = -1;
    bool fits = true;
    for (int k = 0; k < 3; ++k) {
      if (iaColourPalette[i][k] == 0) {
        fits = fits && rgb[k] == 0;
      } else {
        fits = fits && rgb[k] > 0 && (level < 0 || rgb[k] == level);
        level = rgb[k];
      }
    }
    if (fits)
      return i;
  }
  return -1;
}

const HICON__::Image *ImageOfSize(int side) {
  const HICON__ *icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
  if (!icon)
    return nullptr;
  for (const HICON__::Image &image : icon->Images())
    if (image.width == side)
      return &image;
  return nullptr;
}

class IconArtTest : public ::testing::TestWithParam<int> {};

TEST_P(IconArtTest, IsASquareOfThatSize) {
  const HICON__::Image *image = ImageOfSize(GetParam());
  ASSERT_NE(image, nullptr) << "icon 128 has no " << GetParam() << "-pixel image";
  EXPECT_EQ(image->height, GetParam());
  EXPECT_EQ(image->pixels.size(), size_t(GetParam()) * size_t(GetParam()));
}

TEST_P(IconArtTest, TheBorderRunsAlongEveryEdge) {
  const HICON__::Image *image = ImageOfSize(GetParam());
  ASSERT_NE(image, nullptr);
  const Picture picture(*image);
  const int side = picture.Side(), border = picture.BorderWidth();
  ASSERT_GE(border, 1);
  ASSERT_LE(border, side / 8);
  for (int i = 0; i < side; ++i)
    for (int t = 0; t < border; ++t) {
      ASSERT_EQ(picture.At(i, t), kWhite) << "top, x " << i;
      ASSERT_EQ(picture.At(i, side - 1 - t), kWhite) << "bottom, x " << i;
      ASSERT_EQ(picture.At(t, i), kWhite) << "left, y " << i;
      ASSERT_EQ(picture.At(side - 1 - t, i), kWhite) << "right, y " << i;
    }
  EXPECT_EQ(picture.At(side / 2, border), kBlack) << "the room inside the border is black";
}

TEST_P(IconArtTest, TheFansStandWhereTheRoomHasThem) {
  const HICON__::Image *image = ImageOfSize(GetParam());
  ASSERT_NE(image, nullptr);
  const Picture picture(*image);
  const int side = picture.Side(), border = picture.BorderWidth();
  const std::vector<Box> shapes = picture.WhiteShapesInside(border);
  ASSERT_EQ(shapes.size(), 2u) << "inside the border only the two fans are white";
  const Box &left = shapes[0].left < shapes[1].left ? shapes[0] : shapes[1];
  const Box &right = shapes[0].left < shapes[1].left ? shapes[1] : shapes[0];
  const int near = side / 8; // how close to a wall "along the wall" is

  // The left fan: a flat bar on the floor, from the left wall to short of the middle.
  EXPECT_GE(left.Width(), 2 * left.Height());
  EXPECT_GE(left.Width(), side / 4);
  EXPECT_LE(left.left - border, near);
  EXPECT_LE(left.right, side / 2);
  EXPECT_LE(side - border - 1 - left.bottom, near);

  // The right fan: an upright bar against the right wall, from the floor up to below the middle.
  EXPECT_GE(right.Height(), 2 * right.Width());
  EXPECT_GE(right.Height(), side / 4);
  EXPECT_LE(side - border - 1 - right.right, near);
  EXPECT_GE(right.top, side / 2);
  EXPECT_LE(side - border - 1 - right.bottom, near);
}

TEST_P(IconArtTest, BallsShowAtLeastThreeColoursAndNothingElse) {
  const HICON__::Image *image = ImageOfSize(GetParam());
  ASSERT_NE(image, nullptr);
  const Picture picture(*image);
  const int side = picture.Side();
  const bool crisp = side <= 48;
  int fullPixels[7] = {};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const COLORREF c = picture.At(x, y);
      if (c == kBlack || c == kWhite)
        continue;
      const int colour = BallColourOf(c);
      ASSERT_GE(colour, 0) << "a stray colour at " << x << "," << y;
      const bool full = c == RGB(iaColourPalette[colour][0], iaColourPalette[colour][1],
                                 iaColourPalette[colour][2]);
      if (crisp) {
        ASSERT_TRUE(full) << "a blended pixel at " << x << "," << y;
      }
      fullPixels[colour] += full;
    }
  std::set<int> shown; // a colour shows when at least a 2x2 ball of it does
  for (int i = 0; i < 7; ++i)
    if (fullPixels[i] >= 4)
      shown.insert(i);
  EXPECT_GE(shown.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(InstalledSizes, IconArtTest, ::testing::Values(16, 32, 48, 64, 128, 256),
                         [](const auto &info) { return std::to_string(info.param) + "px"; });

} // namespace
