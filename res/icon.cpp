// Icon 128: the room in small, with its border, its two fans and a ring of balls.
#include <cmath>
#include <vector>

#include "platform/api/resources.h"

namespace {

constexpr int kSide = 32;

std::vector<COLORREF> DrawIcon() {
  std::vector<COLORREF> pixels(kSide * kSide, RGB(0, 0, 0));
  auto set = [&](int x, int y, COLORREF c) { pixels[size_t(y) * kSide + size_t(x)] = c; };
  for (int i = 1; i < kSide - 1; ++i) { // the border
    set(i, 1, RGB(255, 255, 255));
    set(i, kSide - 4, RGB(255, 255, 255));
    set(1, i < kSide - 3 ? i : kSide - 4, RGB(255, 255, 255));
    set(kSide - 4, i < kSide - 3 ? i : kSide - 4, RGB(255, 255, 255));
  }
  for (int x = 2; x < 9; ++x) // the left fan along the floor
    for (int y = kSide - 3; y < kSide; ++y)
      set(x, y, RGB(255, 255, 255));
  for (int x = kSide - 3; x < kSide; ++x) // the right fan along the wall
    for (int y = 20; y < kSide - 3; ++y)
      set(x, y, RGB(255, 255, 255));
  for (int k = 0; k < 24; ++k) { // a ring of balls
    const double a = 6.283185307179586 / 24 * k;
    set(14 + int(std::lround(std::sin(a) * 8)), 14 + int(std::lround(std::cos(a) * 8)),
        RGB(255, 255, 255));
  }
  set(14, 14, RGB(0, 255, 0)); // the two marker balls
  set(16, 14, RGB(255, 0, 0));
  return pixels;
}

const platform::ResourceRegistrar kIcons([] {
  const std::vector<COLORREF> pixels = DrawIcon();
  platform::RegisterIconResource(128, kSide, kSide, pixels.data());
});

} // namespace
