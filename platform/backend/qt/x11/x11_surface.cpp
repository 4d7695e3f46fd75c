#include "platform/backend/qt/x11_seam.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include "platform/backend/qt/x11/x11_present_connection.h"
#include "platform/backend/qt/x11/x11_query.h"

namespace qtbackend {
namespace {

constexpr uint8_t kDepth = 24;

// The shared segments alive, by the address of their first pixel.
std::map<const platform::SurfacePixel *, xcb_shm_seg_t> &Segments() {
  static std::map<const platform::SurfacePixel *, xcb_shm_seg_t> segments;
  return segments;
}

class SharedMemory final : public backend::SurfaceMemory {
public:
  SharedMemory(platform::SurfacePixel *pixels, xcb_shm_seg_t segment) : pixels_(pixels) {
    Segments()[pixels] = segment;
  }
  ~SharedMemory() override {
    const auto found = Segments().find(pixels_);
    // At exit the connection may be gone before the last window: the server then lets go of the
    // segment by itself when we disconnect.
    if (xcb_connection_t *connection = PresentConnection()) {
      xcb_shm_detach(connection, found->second);
      xcb_flush(connection);
    }
    Segments().erase(found);
    shmdt(pixels_);
  }
  platform::SurfacePixel *pixels() override { return pixels_; }

private:
  platform::SurfacePixel *pixels_;
};

bool ThirtyTwoBitPixels(const xcb_setup_t *setup) {
  bool thirtyTwoBits = false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
       xcb_format_next(&formats))
    if (formats.data->depth == kDepth)
      thirtyTwoBits = formats.data->bits_per_pixel == 32;
  return thirtyTwoBits;
}

bool RootVisualIsOurs(const xcb_screen_t *screen) {
  if (screen->root_depth != kDepth)
    return false;
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
       xcb_depth_next(&depths))
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
         xcb_visualtype_next(&visuals))
      if (visuals.data->visual_id == screen->root_visual)
        return visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
               visuals.data->red_mask == 0xFF0000 && visuals.data->green_mask == 0xFF00 &&
               visuals.data->blue_mask == 0xFF;
  return false;
}

// Our windows take their screen's root visual, and a preview's host may be on any screen.
bool EveryRootVisualIsOurs(xcb_connection_t *connection) {
  const xcb_setup_t *setup = xcb_get_setup(connection);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || !ThirtyTwoBitPixels(setup))
    return false;
  auto screens = xcb_setup_roots_iterator(setup);
  if (!screens.rem)
    return false;
  for (; screens.rem; xcb_screen_next(&screens))
    if (!RootVisualIsOurs(screens.data))
      return false;
  return true;
}

bool ServerTakesSharedMemory(xcb_connection_t *connection) {
  const xcb_query_extension_reply_t *shm = xcb_get_extension_data(connection, &xcb_shm_id);
  if (!shm || !shm->present)
    return false;
  xcb_shm_query_version_reply_t *version =
      xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr);
  const bool ok = version != nullptr;
  std::free(version);
  return ok;
}

const xcb_screen_t *ScreenOfRoot(xcb_connection_t *connection, xcb_window_t root) {
  for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
       xcb_screen_next(&screens))
    if (screens.data->root == root)
      return screens.data;
  return nullptr;
}

// One context serves every window of a screen, made on that screen's root.
xcb_gcontext_t ContextFor(xcb_connection_t *connection, xcb_window_t root) {
  static xcb_connection_t *owner = nullptr;
  static std::map<xcb_window_t, xcb_gcontext_t> contexts;
  if (owner != connection) {
    owner = connection;
    contexts.clear();
  }
  if (const auto found = contexts.find(root); found != contexts.end())
    return found->second;
  const xcb_screen_t *screen = ScreenOfRoot(connection, root);
  if (!screen)
    return 0;
  const xcb_gcontext_t context = xcb_generate_id(connection);
  const uint32_t values[] = {screen->black_pixel, 0};
  xcb_create_gc(connection, context, root, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
  contexts[root] = context;
  return context;
}

// Without shared memory: the rows go in requests the server accepts, each within its maximum.
void PutInRequests(xcb_connection_t *connection, const X11Target &target,
                   const platform::SurfacePixel *pixels, int width, const QRect &rect) {
  const size_t limit = size_t(xcb_get_maximum_request_length(connection)) * 4;
  const size_t rowBytes = size_t(rect.width()) * 4;
  const int rowsPerRequest = int(std::max<size_t>(1, (limit - 64) / rowBytes));
  std::vector<platform::SurfacePixel> rows;
  for (int top = rect.top(); top <= rect.bottom(); top += rowsPerRequest) {
    const int count = std::min(rowsPerRequest, rect.bottom() + 1 - top);
    rows.resize(size_t(count) * size_t(rect.width()));
    for (int y = 0; y < count; ++y)
      std::copy_n(pixels + size_t(top + y) * size_t(width) + size_t(rect.left()), rect.width(),
                  rows.begin() + ptrdiff_t(y) * rect.width());
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, target.window, target.context,
                  uint16_t(rect.width()), uint16_t(count), int16_t(rect.left()), int16_t(top), 0,
                  kDepth, uint32_t(rows.size() * 4),
                  reinterpret_cast<const uint8_t *>(rows.data()));
  }
}

} // namespace

bool X11SurfacesAvailable() {
  static const bool available = [] {
    xcb_connection_t *connection = PresentConnection();
    return connection && EveryRootVisualIsOurs(connection) && ServerTakesSharedMemory(connection);
  }();
  return available;
}

std::unique_ptr<backend::SurfaceMemory> AllocateX11Surface(size_t count) {
  xcb_connection_t *connection = PresentConnection();
  if (!connection || count == 0)
    return nullptr;
  const size_t bytes = count * sizeof(platform::SurfacePixel);
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id == -1)
    return nullptr;
  void *address = shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void *>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
#ifdef MADV_POPULATE_WRITE
  // The pages are all written at once next (the surface starts black): made in one call they
  // cost less than faulted in one by one. A kernel without it faults them in as before.
  madvise(address, bytes, MADV_POPULATE_WRITE);
#endif
  const xcb_shm_seg_t segment = xcb_generate_id(connection);
  xcb_generic_error_t *error =
      xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, id, 0));
  // Marked for removal now: the segment goes when both sides have let go of it, even if we die.
  shmctl(id, IPC_RMID, nullptr);
  if (error) {
    std::free(error);
    shmdt(address);
    return nullptr;
  }
  return std::make_unique<SharedMemory>(static_cast<platform::SurfacePixel *>(address), segment);
}

X11Target X11TargetFor(uint32_t window) {
  X11Target target{window, 0};
  xcb_connection_t *connection = PresentConnection();
  if (!connection || window == 0)
    return target;
  // Qt's request that made the window must reach the server before our question does.
  FlushX11();
  xcb_generic_error_t *error = nullptr;
  xcb_get_geometry_reply_t *geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error);
  std::free(error);
  if (geometry && geometry->depth == kDepth)
    target.context = ContextFor(connection, geometry->root);
  std::free(geometry);
  return target;
}

void PutX11Surface(const X11Target &target, const platform::SurfacePixel *pixels, int width,
                   int height, const QRect &rect) {
  xcb_connection_t *connection = PresentConnection();
  if (!connection || !target.context || rect.isEmpty())
    return;
  const auto shared = Segments().find(pixels);
  if (shared == Segments().end()) {
    PutInRequests(connection, target, pixels, width, rect);
  } else {
    xcb_shm_put_image(connection, target.window, target.context, uint16_t(width), uint16_t(height),
                      uint16_t(rect.left()), uint16_t(rect.top()), uint16_t(rect.width()),
                      uint16_t(rect.height()), int16_t(rect.left()), int16_t(rect.top()), kDepth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shared->second, 0);
  }
  // The answer comes while the program steps on; the next frame waits for it only then.
  RequestPresentSync();
}

void WaitForX11Reads() {
  AwaitPresentSync();
}

void FillX11Black(const X11Target &target, const QRect &rect) {
  xcb_connection_t *connection = PresentConnection();
  if (!connection || !target.context || rect.isEmpty())
    return;
  const xcb_rectangle_t box = {int16_t(rect.left()), int16_t(rect.top()), uint16_t(rect.width()),
                               uint16_t(rect.height())};
  xcb_poly_fill_rectangle(connection, target.window, target.context, 1, &box);
  xcb_flush(connection);
}

} // namespace qtbackend
