// ravelon-baseline-xcb frames [--size WxH] | host
//   frames  the least an X11 program does for Ravelon's frame: the image in memory shared with
//           the server cleared and 10000 pixels set, one xcb_shm_put_image, and one round trip
//           before the memory is written again. No toolkit, no thread but the one.
//   host    a window of the screen's size, its decimal id on standard output, kept until killed:
//           the host of a preview.
// Full screen unless --size gives the window's size (at the top left). Frames are counted in the
// file RAVELON_FRAME_LOG names, as Ravelon counts its own.
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include "bench/baseline/scatter_pixels.h"
#include "platform/api/frame_log.h"

namespace {

int Usage() {
  std::fputs("usage: ravelon-baseline-xcb frames [--size WxH] | host\n", stderr);
  return 2;
}

int Fail(const char *what) {
  std::fprintf(stderr, "ravelon-baseline-xcb: %s\n", what);
  return 1;
}

xcb_screen_t *ScreenNumber(xcb_connection_t *connection, int number) {
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (; screens.rem && number > 0; --number)
    xcb_screen_next(&screens);
  return screens.rem ? screens.data : nullptr;
}

// A window mapped and exposed, at the top left; without a window manager nothing moves it.
xcb_window_t ShowWindow(xcb_connection_t *connection, xcb_screen_t *screen, int width, int height) {
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 1, XCB_EVENT_MASK_EXPOSURE};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, uint16_t(width),
                    uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  xcb_map_window(connection, window);
  xcb_flush(connection);
  while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
    const bool exposed = (event->response_type & 0x7F) == XCB_EXPOSE;
    std::free(event);
    if (exposed)
      break;
  }
  return window;
}

int Frames(xcb_connection_t *connection, xcb_screen_t *screen, int width, int height) {
  const size_t stride = size_t(width) * 4;
  const int id = shmget(IPC_PRIVATE, stride * size_t(height), IPC_CREAT | 0600);
  if (id == -1)
    return Fail("no shared memory");
  auto *bits = static_cast<uint8_t *>(shmat(id, nullptr, 0));
  const xcb_shm_seg_t segment = xcb_generate_id(connection);
  xcb_generic_error_t *error =
      xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, id, 0));
  shmctl(id, IPC_RMID, nullptr);
  if (error || bits == reinterpret_cast<uint8_t *>(-1))
    return Fail("the server does not take shared memory");
  const xcb_window_t window = ShowWindow(connection, screen, width, height);
  const xcb_gcontext_t context = xcb_generate_id(connection);
  const uint32_t values[] = {0};
  xcb_create_gc(connection, context, window, XCB_GC_GRAPHICS_EXPOSURES, values);

  baseline::ScatterPixels scatter;
  while (!xcb_connection_has_error(connection)) {
    scatter.draw(bits, width, height, stride);
    xcb_shm_put_image(connection, window, context, uint16_t(width), uint16_t(height), 0, 0,
                      uint16_t(width), uint16_t(height), 0, 0, screen->root_depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
    xcb_flush(connection);
    platform::frame_log::NotePresent(width, height);
    // The server has read the memory once it answers.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
      std::free(event);
  }
  return Fail("the connection to the X server was lost");
}

int Host(xcb_connection_t *connection, xcb_screen_t *screen) {
  const xcb_window_t window =
      ShowWindow(connection, screen, screen->width_in_pixels, screen->height_in_pixels);
  std::printf("%u\n", unsigned(window));
  std::fflush(stdout);
  while (xcb_generic_event_t *event = xcb_wait_for_event(connection))
    std::free(event);
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2)
    return Usage();
  const std::string mode = argv[1];
  int width = 0, height = 0;
  if (argc == 4 && std::strcmp(argv[2], "--size") == 0) {
    if (std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
      return Usage();
  } else if (argc != 2) {
    return Usage();
  }
  int number = 0;
  xcb_connection_t *connection = xcb_connect(nullptr, &number);
  if (xcb_connection_has_error(connection))
    return Fail("no X server");
  xcb_screen_t *screen = ScreenNumber(connection, number);
  if (!screen)
    return Fail("no such screen");
  if (mode == "host")
    return Host(connection, screen);
  if (mode != "frames")
    return Usage();
  if (width == 0) {
    width = screen->width_in_pixels;
    height = screen->height_in_pixels;
  }
  return Frames(connection, screen, width, height);
}
