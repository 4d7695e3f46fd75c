// What only a real X server shows: a preview inside another program's window, pixels on the
// server the moment present returns, and a full-screen pop-up holding keyboard and pointer.
// These run under Xvfb, started by SubprocessTest.X11TestsUnderXvfb; elsewhere they skip.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <xcb/xcb.h>

#include "platform/backend/qt/monotonic_clock.h"
#include "platform/wintypes/winconst.h"
#include "qt_test_support.h"

namespace {

using backend::EventType;
using qttest::Backend;
using qttest::Drain;
using qttest::Only;
using qttest::ScopedWindow;
using qttest::WaitFor;

// The caller owns an xcb reply and must release it with free, not delete. A failed request gives a
// null reply, which the pointer holds without calling free, so callers test it before use.
template <typename T> std::unique_ptr<T, decltype(&std::free)> Reply(T *reply) {
  return {reply, &std::free};
}

// Another client of the same server, as the program hosting a preview would be.
class X11Test : public ::testing::Test {
protected:
  void SetUp() override {
    // Skipping returns from here before a connection is made. TearDown still runs after a skip,
    // which is why it tests the pointer.
    if (!std::getenv("RAVELON_QT_X11"))
      GTEST_SKIP() << "runs under Xvfb, from SubprocessTest.X11TestsUnderXvfb";
    // A null name means the server in DISPLAY, the same one Qt uses, but over a separate
    // connection. xcb_connect does not return null on failure; the error has to be asked for, and
    // the connection must be closed even then.
    connection_ = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection_), 0);
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    Drain();
  }
  void TearDown() override {
    if (connection_)
      xcb_disconnect(connection_);
  }

  // Everything sent so far has been carried out by the server.
  void sync() {
    // The server handles the requests of one connection in order, so a reply to this one means
    // that all earlier ones are done. The answer itself is of no interest. Waiting for it also
    // flushes what xcb had buffered.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

  xcb_window_t createHost(int x, int y, int width, int height) {
    const xcb_window_t host = xcb_generate_id(connection_);
    const uint32_t values[] = {screen_->black_pixel};
    // The border width is 0, so the window's size is also its outer size, and the position is
    // relative to the root. The entries in values must follow the order of the bits in the mask.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, host, screen_->root, x, y, width, height,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    xcb_map_window(connection_, host);
    sync();
    return host;
  }

  QRect geometry(xcb_window_t window) {
    // The position is relative to the window's parent: the root for a host, the host for a window
    // of ours inside it. A window that is gone gives an empty rectangle.
    auto reply =
        Reply(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    return reply ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
  }

  xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
    const xcb_setup_t *setup = xcb_get_setup(connection_);
    // Both ends of the range are valid keycodes, hence the + 1.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = Reply(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr));
    if (!map)
      return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int i = 0; i < count; ++i) {
      // The mapping is a table with one row per keycode, and only the first, unshifted column is
      // searched. With 7 symbols per key, row 3 starts at index 21 and stands for min_keycode + 3.
      // A capital letter is therefore not found; ask for the small one.
      if (syms[i * map->keysyms_per_keycode] == keysym)
        return static_cast<xcb_keycode_t>(setup->min_keycode + i);
    }
    // The protocol's keycodes start at 8, so 0 can stand for a key that is not on the keyboard.
    return 0;
  }

  void sendKey(xcb_window_t window, uint8_t type, xcb_keycode_t code, uint16_t state) {
    // Press and release events have the same 32-byte layout, so one struct serves both and only
    // response_type tells them apart.
    xcb_key_press_event_t event{};
    event.response_type = type;
    event.detail = code;
    event.root = screen_->root;
    event.event = window;
    event.state = state;
    event.same_screen = 1;
    // With an empty event mask the server sends the event to the client that created the window,
    // which is Qt. The server's own keyboard state does not change, so modifiers exist only in the
    // state field.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    sync();
  }

  std::string mismatchOnServer(const ScopedWindow &window, const platform::SurfacePixel *pixels,
                               int w, int h);

  // Shows the window and waits for its first expose; the events up to then are dropped.
  bool showExposed(const ScopedWindow &window) {
    if (!window.ok())
      return false;
    Backend().showWindow(window.id(), true, false);
    const bool exposed = WaitFor([&](const backend::Event &e) {
                           return e.type == EventType::Exposed && e.window == window.id();
                         }).has_value();
    Drain();
    return exposed;
  }

  xcb_connection_t *connection_ = nullptr;
  // Points into the connection's setup data: it must not be freed and is valid only until the
  // disconnect.
  xcb_screen_t *screen_ = nullptr;
};

TEST_F(X11Test, ForeignChildLivesInItsHostAndFollowsIt) {
  const xcb_window_t host = createHost(10, 20, 320, 200);
  EXPECT_EQ(Backend().lookUpForeignWindow(host), backend::ForeignWindow::Usable);
  RECT rect{};
  ASSERT_TRUE(Backend().foreignWindowRect(host, &rect));
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right, 330);
  EXPECT_EQ(rect.bottom, 220);

  backend::WindowSpec request;
  request.kind = backend::WindowKind::ForeignChild;
  request.foreignParent = host;
  request.width = 320;
  request.height = 200;
  backend::CreatedWindow created;
  ASSERT_TRUE(Backend().createWindow(request, &created));
  EXPECT_EQ(created.clientWidth, 320);
  EXPECT_EQ(created.clientHeight, 200);
  Backend().showWindow(created.id, true, false);
  Drain();
  const xcb_window_t ours = static_cast<xcb_window_t>(Backend().frameOf(created.id)->winId());
  auto tree = Reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, ours), nullptr));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->parent, host);
  EXPECT_EQ(geometry(ours), QRect(0, 0, 320, 200));
  // Watching the host wakes the wait, but a host that stays as it is reports nothing.
  Backend().waitForEvents(250);
  EXPECT_TRUE(Only(Drain(), EventType::Resized, created.id).empty());

  const uint32_t size[] = {400, 300};
  xcb_configure_window(connection_, host, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  sync();
  const auto resized = WaitFor([&](const backend::Event &e) {
    return e.type == EventType::Resized && e.window == created.id;
  });
  ASSERT_TRUE(resized);
  EXPECT_EQ(resized->width, 400);
  EXPECT_EQ(resized->height, 300);
  Drain();
  EXPECT_EQ(geometry(ours), QRect(0, 0, 400, 300));

  xcb_destroy_window(connection_, host);
  sync();
  EXPECT_TRUE(WaitFor([&](const backend::Event &e) {
    return e.type == EventType::Destroyed && e.window == created.id;
  }));
  EXPECT_EQ(Backend().lookUpForeignWindow(host), backend::ForeignWindow::Missing);
  // Our window went with its host: the backend has let it go, and a late destroy is harmless.
  EXPECT_EQ(Backend().frameOf(created.id), nullptr);
  Backend().destroyWindow(created.id);
  Drain();
}

// Where the surface's pixels differ from the server's for the window's client area, or "" when
// they are the same; waits up to two seconds for them to be.
std::string X11Test::mismatchOnServer(const ScopedWindow &window,
                                      const platform::SurfacePixel *pixels, int w, int h) {
  const xcb_window_t frame = static_cast<xcb_window_t>(window.frame()->winId());
  // The image is read from the frame's X window, so the surface's place within the frame is the
  // offset to read from.
  const QPoint at = window.surface()->mapTo(window.frame(), QPoint(0, 0));
  // It starts out non-empty so that the loop runs at least once, and so that a deadline reached
  // without any usable image counts as a failure.
  std::string mismatch = "no image";
  const int64_t deadline = qtbackend::MonotonicMs() + 2000;
  // Qt and this test have separate connections, and the server keeps no order between them. It may
  // answer the first read before it has drawn what was presented, so reading is repeated.
  while (!mismatch.empty() && qtbackend::MonotonicMs() < deadline) {
    auto image = Reply(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, frame, static_cast<int16_t>(at.x()),
                      static_cast<int16_t>(at.y()), static_cast<uint16_t>(w),
                      static_cast<uint16_t>(h), ~0u),
        nullptr));
    // The comparison needs 4 bytes per pixel and no padding between rows. For 160 by 120 that is
    // 76800 bytes; any other length is not compared.
    if (!image || xcb_get_image_data_length(image.get()) != w * h * 4)
      continue;
    const auto *data = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.get()));
    mismatch.clear();
    for (int i = 0; i < w * h && mismatch.empty(); ++i) {
      // The top byte carries no colour and the server may leave anything in it, so only the lower
      // 24 bits count. The index runs row by row: with a width of 160, pixel 325 is column 5 of
      // row 2.
      if ((data[i] & 0xFFFFFF) != (pixels[static_cast<size_t>(i)] & 0xFFFFFF))
        mismatch = "pixel " + std::to_string(i) + " differs";
    }
  }
  return mismatch;
}

TEST_F(X11Test, PresentedPixelsAreOnTheServerWithoutAnotherTurnOfQt) {
  ScopedWindow window(qttest::TopLevelSpec(160, 120));
  ASSERT_TRUE(showExposed(window));
  const int w = window.created().clientWidth, h = window.created().clientHeight;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  const std::vector<platform::SurfacePixel> pattern = qttest::Pattern(w, h, 11);
  // Memory the backend gave, which the server reads in place, and memory of our own, which goes
  // to the server in ordinary requests.
  std::unique_ptr<backend::SurfaceMemory> given = Backend().allocateSurface(window.id(), count);
  std::vector<platform::SurfacePixel> own(count);
  // Both kinds of memory go through the same steps on the same window, one after the other.
  for (platform::SurfacePixel *pixels : {given->pixels(), own.data()}) {
    SCOPED_TRACE(pixels == own.data() ? "memory of our own" : "memory the backend gave");
    std::copy(pattern.begin(), pattern.end(), pixels);
    Backend().attachSurface(window.id(), backend::SurfaceView{pixels, w, h});
    Backend().present(window.id(), backend::SurfaceView{pixels, w, h}, RECT{0, 0, w, h});
    // Busy-waiting, as the program's hold does: Qt gets no chance to send anything more.
    EXPECT_EQ(mismatchOnServer(window, pixels, w, h), "");
    // The server may read the given memory in place, so the backend is told before the pixels are
    // written again. Presenting black then wipes the pattern from the screen; otherwise the second
    // round could pass on what the first one left there.
    Backend().beginDrawing(window.id());
    std::fill(pixels, pixels + count, platform::kSurfaceBlack);
    Backend().present(window.id(), backend::SurfaceView{pixels, w, h}, RECT{0, 0, w, h});
  }
}

TEST_F(X11Test, PresentedPixelsComeBackAfterAnotherWindowCoveredThem) {
  ScopedWindow window(qttest::TopLevelSpec(160, 120));
  ASSERT_TRUE(showExposed(window));
  const int w = window.created().clientWidth, h = window.created().clientHeight;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::unique_ptr<backend::SurfaceMemory> memory = Backend().allocateSurface(window.id(), count);
  const std::vector<platform::SurfacePixel> pattern = qttest::Pattern(w, h, 5);
  std::copy(pattern.begin(), pattern.end(), memory->pixels());
  const backend::SurfaceView view{memory->pixels(), w, h};
  Backend().attachSurface(window.id(), view);
  Backend().present(window.id(), view, RECT{0, 0, w, h});
  // The pixels must be there before the window is covered, or the check after it would prove
  // nothing about their coming back.
  ASSERT_EQ(mismatchOnServer(window, memory->pixels(), w, h), "");

  // A window of another program over the whole of ours, then gone.
  const QPoint origin = window.surface()->mapToGlobal(QPoint(0, 0));
  // The cover reaches 10 pixels past each edge, hence 20 more in width and height: 180 by 140 over
  // a client area of 160 by 120.
  const xcb_window_t cover = createHost(origin.x() - 10, origin.y() - 10, w + 20, h + 20);
  Drain();
  xcb_destroy_window(connection_, cover);
  sync();
  // Uncovering makes the server send an expose to Qt, which needs turns of its event loop to
  // repaint. The events are kept because the last check looks through them.
  const std::vector<backend::Event> events = Drain(300);
  EXPECT_EQ(mismatchOnServer(window, memory->pixels(), w, h), "");
  // Nothing was asked of the program: every pixel had been presented.
  EXPECT_TRUE(Only(events, EventType::Exposed, window.id()).empty());
}

TEST_F(X11Test, FullScreenPopupHoldsKeyboardAndPointer) {
  backend::WindowSpec request;
  request.kind = backend::WindowKind::Popup;
  request.topmost = true;
  request.width = screen_->width_in_pixels;
  request.height = screen_->height_in_pixels;
  ScopedWindow popup(request);
  ASSERT_TRUE(popup.ok());
  // Asked for before the show, as our layer does for a topmost pop-up over the whole screen.
  Backend().setFullScreen(popup.id(), true);
  Backend().grabInput(popup.id(), true);
  Backend().showWindow(popup.id(), true, true);
  // Another client may not take the keyboard or the pointer from it.
  const auto othersLockedOut = [&] {
    // The probe simply tries to take both devices over this test's own connection. While another
    // client holds a device, the server answers with the status for already grabbed.
    auto keyboard = Reply(
        xcb_grab_keyboard_reply(connection_,
                                xcb_grab_keyboard(connection_, 0, screen_->root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr));
    auto pointer = Reply(xcb_grab_pointer_reply(
        connection_,
        xcb_grab_pointer(connection_, 0, screen_->root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr));
    // If the pop-up did not hold a device, the probe has just taken it and must give it back, or
    // it would lock the pop-up out itself. Releasing a grab this client does not hold does
    // nothing. The sync makes sure that this is done before Qt runs again.
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    sync();
    return keyboard && keyboard->status == XCB_GRAB_STATUS_ALREADY_GRABBED && pointer &&
           pointer->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
  };
  bool locked = false;
  const int64_t deadline = qtbackend::MonotonicMs() + 3000;
  // The server refuses a grab for a window that is not yet viewable, so the backend may need some
  // turns of Qt after the show. Each round gives it those and then probes again.
  while (!locked && qtbackend::MonotonicMs() < deadline) {
    Drain(20);
    locked = othersLockedOut();
  }
  EXPECT_TRUE(locked);
  const xcb_window_t ours = static_cast<xcb_window_t>(popup.frame()->winId());
  EXPECT_EQ(geometry(ours), QRect(0, 0, screen_->width_in_pixels, screen_->height_in_pixels));
  Backend().showWindow(popup.id(), false, true);
  Drain();
  // The same probe now has to succeed, since hiding the pop-up must free both devices for other
  // programs.
  EXPECT_FALSE(othersLockedOut());
}

TEST_F(X11Test, KeysFromTheServerByKeyNotByCharacter) {
  const std::vector<backend::MenuItemModel> menu{
      qttest::Popup("&File", {qttest::Command("E&xit", 9)})};
  ScopedWindow window(qttest::TopLevelSpec(200, 150, &menu));
  ASSERT_TRUE(window.ok());
  Backend().showWindow(window.id(), true, false);
  // Qt hands keys to its focus window, so none are sent until the focus has arrived.
  ASSERT_TRUE(WaitFor([&](const backend::Event &e) {
    return e.type == EventType::FocusIn && e.window == window.id();
  }));
  Drain();
  const xcb_window_t frame = static_cast<xcb_window_t>(window.frame()->winId());
  struct Case {
    const char *what;
    xcb_keysym_t keysym;
    uint16_t state;
    EventType type;
    UINT vk;
  };
  // Virtual-key codes name the key: letters use their capital's code and digits their own, so
  // Shift changes nothing and Shift+1 stays 0x31 although it types another character. Alt turns
  // the press into a system key, and F10 is one by itself. The x in "E&xit" belongs to an item of
  // a closed menu, so Alt+x must still reach the window.
  const Case cases[] = {
      {"l", 'l', 0, EventType::KeyDown, 0x4C},
      {"Shift+l", 'l', XCB_MOD_MASK_SHIFT, EventType::KeyDown, 0x4C},
      {"Shift+1", '1', XCB_MOD_MASK_SHIFT, EventType::KeyDown, 0x31},
      {"Alt+x", 'x', XCB_MOD_MASK_1, EventType::SysKeyDown, 0x58},
      {"F10", 0xFFC7, 0, EventType::SysKeyDown, VK_F10},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const xcb_keycode_t code = keycodeOf(c.keysym);
    ASSERT_NE(code, 0);
    sendKey(frame, XCB_KEY_PRESS, code, c.state);
    // Any event of the window ends the wait, not just a key, so a stray one before the key fails
    // the test.
    const auto key = WaitFor([&](const backend::Event &e) { return e.window == window.id(); });
    ASSERT_TRUE(key);
    EXPECT_EQ(key->type, c.type);
    EXPECT_EQ(key->vk, c.vk);
    // The release is sent and drained before the next case, whose wait would otherwise pick it up
    // in place of its own press.
    sendKey(frame, XCB_KEY_RELEASE, code, c.state);
    Drain(20);
  }
  // Alt with a menu's mnemonic opens that menu.
  sendKey(frame, XCB_KEY_PRESS, keycodeOf('f'), XCB_MOD_MASK_1);
  Drain();
  QMenu *file = QMenu::menuInAction(window.frame()->menuBar()->actions().at(0));
  EXPECT_TRUE(file->isVisible());
  // An open menu takes the application's input, so it is closed before the release is sent and the
  // window goes away.
  file->hide();
  sendKey(frame, XCB_KEY_RELEASE, keycodeOf('f'), XCB_MOD_MASK_1);
  Drain();
}

} // namespace
