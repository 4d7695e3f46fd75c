#include "tests/x11/room_search.h"

#include <optional>

namespace x11test {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
// The black margin between the client area's edge and the room's border.
constexpr int kMargin = 4;
// How far the border must run from its corner before it counts as the room's: no ball trail,
// menu or decoration draws white lines this long with the margin's black beside them.
constexpr int kRun = 40;
// A client area one border position fits is at most this much wider or taller than it.
constexpr int kFanSlack = 32;

bool Is(const Image &image, int x, int y, uint32_t colour) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height && image.at(x, y) == colour;
}

bool IsCorner(const Image &image, int x, int y) {
  for (int i = 0; i < kRun; ++i) {
    if (!Is(image, x + i, y, kWhite) || !Is(image, x, y + i, kWhite))
      return false;
  }
  for (int i = 1; i <= kMargin; ++i) {
    if (!Is(image, x - i, y, kBlack) || !Is(image, x, y - i, kBlack))
      return false;
  }
  return true;
}

std::optional<std::pair<int, int>> TopLeftCorner(const Image &image) {
  for (int y = kMargin; y < image.height; ++y) {
    for (int x = kMargin; x < image.width; ++x) {
      if (IsCorner(image, x, y))
        return std::pair{x, y};
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<PlacedRoom> FindRoom(const Image &image, std::string *why) {
  const auto corner = TopLeftCorner(image);
  if (!corner) {
    *why = "no room's top left corner in the image";
    return std::nullopt;
  }
  const auto [cornerX, cornerY] = *corner;
  int rightX = cornerX, bottomY = cornerY;
  while (Is(image, rightX + 1, cornerY, kWhite))
    ++rightX;
  while (Is(image, cornerX, bottomY + 1, kWhite))
    ++bottomY;
  if (rightX == image.width - 1) {
    *why = "the room's top border runs to the screen's right edge: the right wall is off it";
    return std::nullopt;
  }
  if (bottomY == image.height - 1) {
    *why = "the room's left border runs to the screen's bottom edge: the floor is off it";
    return std::nullopt;
  }
  // The border lies at the room's sides plus one; several client sizes may put it there.
  PlacedRoom placed{cornerX - kMargin, cornerY - kMargin, {}};
  const int borderRight = rightX - placed.x, borderBottom = bottomY - placed.y;
  *why = "no client area fits the border found";
  for (int width = borderRight + 1; width <= borderRight + kFanSlack; ++width) {
    for (int height = borderBottom + 1; height <= borderBottom + kFanSlack; ++height) {
      const Room room = RoomFor(width, height);
      if (room.right + 1 != borderRight || room.bottom + 1 != borderBottom)
        continue;
      const std::string mismatch = FrameMismatch(image, placed.x, placed.y, room);
      if (mismatch.empty()) {
        placed.room = room;
        return placed;
      }
      *why = mismatch;
    }
  }
  return std::nullopt;
}

} // namespace x11test
