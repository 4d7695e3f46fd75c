#include "tests/x11/wayland_client/connection.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace waylandclient {
namespace {

template <typename T>
T *Bind(wl_registry *registry, uint32_t name, const wl_interface *interface, uint32_t offered,
        uint32_t wanted) {
  return static_cast<T *>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

void Global(void *data, wl_registry *registry, uint32_t name, const char *interface,
            uint32_t version) {
  auto *c = static_cast<Connection *>(data);
  const std::string_view which = interface;
  if (which == wl_compositor_interface.name)
    c->compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  else if (which == wl_shm_interface.name)
    c->shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  else if (which == wl_seat_interface.name && !c->seat)
    c->seat = Bind<wl_seat>(registry, name, &wl_seat_interface, version, 1);
  else if (which == xdg_wm_base_interface.name)
    c->wmBase = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 1);
  else if (which == zwlr_layer_shell_v1_interface.name)
    c->layerShell =
        Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 1);
  else if (which == zwlr_virtual_pointer_manager_v1_interface.name)
    c->pointerManager = Bind<zwlr_virtual_pointer_manager_v1>(
        registry, name, &zwlr_virtual_pointer_manager_v1_interface, version, 1);
}

void GlobalRemove(void *, wl_registry *, uint32_t) {}

constexpr wl_registry_listener kRegistryListener = [] {
  wl_registry_listener l{};
  l.global = Global;
  l.global_remove = GlobalRemove;
  return l;
}();

void Ping(void *, xdg_wm_base *base, uint32_t serial) {
  xdg_wm_base_pong(base, serial);
}

constexpr xdg_wm_base_listener kWmBaseListener = {Ping};

void BufferRelease(void *, wl_buffer *buffer) {
  wl_buffer_destroy(buffer);
}

constexpr wl_buffer_listener kBufferListener = [] {
  wl_buffer_listener l{};
  l.release = BufferRelease;
  return l;
}();

void FrameDone(void *data, wl_callback *callback, uint32_t) {
  *static_cast<bool *>(data) = true;
  wl_callback_destroy(callback);
}

constexpr wl_callback_listener kFrameListener = [] {
  wl_callback_listener l{};
  l.done = FrameDone;
  return l;
}();

} // namespace

bool Connect(Connection *c) {
  c->display = wl_display_connect(nullptr);
  if (!c->display) {
    std::fprintf(stderr, "cannot connect to the Wayland display: %s\n", std::strerror(errno));
    return false;
  }
  c->registry = wl_display_get_registry(c->display);
  wl_registry_add_listener(c->registry, &kRegistryListener, c);
  if (wl_display_roundtrip(c->display) < 0 || !c->compositor || !c->shm) {
    std::fprintf(stderr, "the compositor offers no wl_compositor or wl_shm\n");
    return false;
  }
  if (c->wmBase)
    xdg_wm_base_add_listener(c->wmBase, &kWmBaseListener, nullptr);
  return true;
}

bool Fill(const Connection &c, wl_surface *surface, int width, int height, uint32_t colour) {
  const int stride = width * 4;
  const size_t size = size_t(stride) * size_t(height);
  const int fd = memfd_create("ravelon-test-client", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, off_t(size)) != 0) {
    if (fd >= 0)
      close(fd);
    return false;
  }
  void *map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    close(fd);
    return false;
  }
  auto *pixels = static_cast<uint32_t *>(map);
  for (size_t i = 0; i < size / 4; ++i)
    pixels[i] = 0xFF000000u | colour;
  munmap(map, size);
  wl_shm_pool *pool = wl_shm_create_pool(c.shm, fd, int32_t(size));
  wl_buffer *buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_buffer_add_listener(buffer, &kBufferListener, nullptr);
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage(surface, 0, 0, width, height);
  return true;
}

bool CommitAndWaitDrawn(const Connection &c, wl_surface *surface) {
  bool done = false;
  wl_callback *callback = wl_surface_frame(surface);
  wl_callback_add_listener(callback, &kFrameListener, &done);
  wl_surface_commit(surface);
  while (!done) {
    if (wl_display_dispatch(c.display) < 0)
      return false;
  }
  return true;
}

void Say(const std::string &line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

} // namespace waylandclient
