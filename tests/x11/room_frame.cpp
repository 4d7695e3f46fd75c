#include "tests/x11/room_frame.h"

#include <algorithm>
#include <cstdio>

namespace x11test {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

bool Inside(const Room &room, int x, int y) {
  return x >= room.left && x <= room.right && y >= room.top && y <= room.bottom;
}

bool OnBorder(const Room &room, int x, int y) {
  const bool columns =
      (x == room.left - 1 || x == room.right + 1) && y >= room.top - 1 && y <= room.bottom + 1;
  const bool rows =
      (y == room.top - 1 || y == room.bottom + 1) && x >= room.left - 1 && x <= room.right + 1;
  return columns || rows;
}

bool OnFan(const Room &room, int x, int y) {
  const bool leftFan =
      x >= room.left && x < room.left + room.leftFanDiam && y > room.bottom && y < room.height;
  // Starting at x > right takes in the border column too. Both row ends count, so a diameter of 69
  // covers 70 rows.
  const bool rightFan =
      x > room.right && x < room.width && y >= room.bottom - room.rightFanDiam && y <= room.bottom;
  return leftFan || rightFan;
}

// What the frame shows at (x, y) of the client area: false inside the room, which is not
// matched; otherwise white or black in *want.
bool FrameColour(const Room &room, int x, int y, uint32_t *want) {
  if (Inside(room, x, y))
    return false;
  *want = OnBorder(room, x, y) || OnFan(room, x, y) ? kWhite : kBlack;
  return true;
}

std::string Describe(const Room &room, int x, int y, uint32_t got, uint32_t want) {
  char text[160];
  std::snprintf(text, sizeof text, "pixel (%d, %d) of %dx%d is %06X, not %s", x, y, room.width,
                room.height, unsigned(got), want == kWhite ? "white" : "black");
  return text;
}

} // namespace

Room RoomFor(int width, int height) {
  Room room;
  room.width = width;
  room.height = height;
  const int rightFanWidth = std::max(5, width * 5 / 640);
  // The subtraction comes before the minimum: a height of 480 gives 5 - 1, raised back to 5, while
  // 960 gives 10 - 1 = 9 and so bottom = 951.
  const int leftFanWidth = std::max(5, height * 5 / 480 - (height % 96 == 0 ? 1 : 0));
  room.left = 5;
  room.top = 5;
  room.right = width - rightFanWidth;
  room.bottom = height - leftFanWidth;
  room.leftFanDiam = width * 90 / 640;
  room.rightFanDiam = height * 70 / 480 - (height % 48 == 0 ? 1 : 0);
  return room;
}

std::string FrameMismatch(const Image &image, int x0, int y0, const Room &room) {
  if (x0 < 0 || y0 < 0 || x0 + room.width > image.width || y0 + room.height > image.height)
    return "the client area lies outside the image";
  for (int y = 0; y < room.height; ++y) {
    for (int x = 0; x < room.width; ++x) {
      uint32_t want = 0;
      if (!FrameColour(room, x, y, &want))
        continue;
      if (const uint32_t got = image.at(x0 + x, y0 + y); got != want)
        return Describe(room, x, y, got, want);
    }
  }
  return "";
}

std::string PartMismatch(const Image &image, int partX, int partY, const Room &room) {
  for (int iy = 0; iy < image.height; ++iy) {
    for (int ix = 0; ix < image.width; ++ix) {
      const int x = ix + partX, y = iy + partY;
      uint32_t want = kBlack; // beyond the client area: nothing of the desktop shows
      const bool outside = x < 0 || y < 0 || x >= room.width || y >= room.height;
      if (!outside && !FrameColour(room, x, y, &want))
        continue;
      if (const uint32_t got = image.at(ix, iy); got != want)
        return Describe(room, x, y, got, want);
    }
  }
  return "";
}

// Precondition: the room placed at (x0, y0) fits the image, as nothing here tests it.
int LitInsideRoom(const Image &image, int x0, int y0, const Room &room) {
  int lit = 0;
  for (int y = room.top; y <= room.bottom; ++y) {
    for (int x = room.left; x <= room.right; ++x)
      lit += image.at(x0 + x, y0 + y) != kBlack;
  }
  return lit;
}

int LitInsidePart(const Image &image, int partX, int partY, const Room &room) {
  int lit = 0;
  for (int iy = 0; iy < image.height; ++iy) {
    for (int ix = 0; ix < image.width; ++ix)
      lit += Inside(room, ix + partX, iy + partY) && image.at(ix, iy) != kBlack;
  }
  return lit;
}

int ChangedInsideRoom(const Image &a, const Image &b, const Room &room) {
  int changed = 0;
  for (int y = room.top; y <= room.bottom; ++y) {
    for (int x = room.left; x <= room.right; ++x)
      changed += a.at(x, y) != b.at(x, y);
  }
  return changed;
}

} // namespace x11test
