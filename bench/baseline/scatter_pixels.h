// The pixel work of every baseline's frame: the whole 32-bit image cleared to black and
// kPixels pixels set at random places in random colours, as Ravelon's room is cleared and its
// balls drawn. Without Qt, so that the raw X11 baseline shares it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace baseline {

constexpr int kPixels = 10000;

class ScatterPixels {
public:
  void draw(uint8_t *bits, int width, int height, size_t stride) {
    if (width <= 0 || height <= 0)
      return;
    std::memset(bits, 0, stride * size_t(height));
    for (int i = 0; i < kPixels; ++i) {
      const uint32_t x = next() % uint32_t(width);
      const uint32_t y = next() % uint32_t(height);
      reinterpret_cast<uint32_t *>(bits + size_t(y) * stride)[x] = 0xFF000000u | next();
    }
  }

private:
  uint32_t next() {
    // xorshift64*: cheap and without a pattern the eye or the cache could follow.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return uint32_t((state_ * 0x2545F4914F6CDD1Du) >> 32);
  }
  uint64_t state_ = 0x9E3779B97F4A7C15u;
};

} // namespace baseline
