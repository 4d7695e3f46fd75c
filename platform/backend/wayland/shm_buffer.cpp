#include "platform/backend/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>

namespace waylandbackend {

namespace {
constexpr uint32_t kBlack = 0xFF000000u;
} // namespace

std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm *shm, int width, int height) {
  if (!shm || width <= 0 || height <= 0)
    return nullptr;
  const size_t stride = size_t(width) * 4;
  const size_t bytes = stride * size_t(height);
  if (bytes > size_t(INT32_MAX)) // a pool's size is a 32-bit int
    return nullptr;
  const int fd = memfd_create("ravelon-saver", MFD_CLOEXEC);
  if (fd < 0)
    return nullptr;
  if (ftruncate(fd, off_t(bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  wl_shm_pool *pool = wl_shm_create_pool(shm, fd, int32_t(bytes));
  close(fd); // the compositor has its own descriptor once the request is sent
  std::unique_ptr<ShmBuffer> made(new ShmBuffer);
  made->buffer_ =
      wl_shm_pool_create_buffer(pool, 0, width, height, int32_t(stride), WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  made->pixels_ = static_cast<uint32_t *>(memory);
  made->bytes_ = bytes;
  made->width_ = width;
  made->height_ = height;
  std::fill_n(made->pixels_, size_t(width) * size_t(height), kBlack);
  static const wl_buffer_listener listener = [] {
    wl_buffer_listener l{};
    l.release = Released;
    return l;
  }();
  wl_buffer_add_listener(made->buffer_, &listener, made.get());
  return made;
}

ShmBuffer::~ShmBuffer() {
  if (buffer_)
    wl_buffer_destroy(buffer_);
  if (pixels_)
    munmap(pixels_, bytes_);
}

void ShmBuffer::Released(void *data, wl_buffer *) {
  auto *self = static_cast<ShmBuffer *>(data);
  if (self->onRelease)
    self->onRelease();
}

} // namespace waylandbackend
