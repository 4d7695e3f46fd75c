// One shared-memory buffer of an output's surface: XRGB8888, whose bytes are our surfaces' pixel
// layout (0xFFRRGGBB in native order) exactly, so a copy needs no conversion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

struct wl_buffer;
struct wl_shm;

namespace waylandbackend {

class ShmBuffer {
public:
  // A black buffer of width by height pixels; null where no memory can be shared.
  static std::unique_ptr<ShmBuffer> Create(wl_shm *shm, int width, int height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer &) = delete;
  ShmBuffer &operator=(const ShmBuffer &) = delete;

  wl_buffer *buffer() const { return buffer_; }
  uint32_t *pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Called when the compositor lets it go.
  std::function<void()> onRelease;

private:
  ShmBuffer() = default;
  static void Released(void *data, wl_buffer *buffer);

  wl_buffer *buffer_ = nullptr;
  uint32_t *pixels_ = nullptr;
  size_t bytes_ = 0;
  int width_ = 0;
  int height_ = 0;
};

} // namespace waylandbackend
