/*
 * Works out from a client area's size where the room, its one-pixel border and its two fans lie,
 * and checks an image against that. RoomFor gives the geometry; FrameMismatch then expects white
 * or black for each pixel outside the room, while LitInsideRoom counts over the pixels
 * FrameMismatch skips. The room's four sides are inclusive and relative to the client area, so
 * image reads add x0 and y0.
 */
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
      if (Inside(room, x, y))
        continue;
      const bool white = OnBorder(room, x, y) || OnFan(room, x, y);
      const uint32_t want = white ? kWhite : kBlack;
      const uint32_t got = image.at(x0 + x, y0 + y);
      if (got != want) {
        char text[160];
        std::snprintf(text, sizeof text, "pixel (%d, %d) of %dx%d is %06X, not %s", x, y,
                      room.width, room.height, unsigned(got), white ? "white" : "black");
        return text;
      }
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

} // namespace x11test
