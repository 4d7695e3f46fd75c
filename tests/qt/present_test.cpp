// What Qt shows of a window is exactly what was presented: same pixels, same colour order,
// only where presented, and Qt asks for the rest instead of inventing it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "qt_test_support.h"

namespace {

using backend::EventType;
using qttest::Backend;
using qttest::Drain;
using qttest::Only;
using qttest::ScopedWindow;

// The window's client area as the window system holds it (Qt's backing store), device pixels.
QImage Shown(const ScopedWindow &window) {
  // The grab is made from the frame's native window, so the surface's corner has to be mapped into
  // the frame first; anything laid out above it, such as a menu bar, shifts it. Widget sizes are
  // logical pixels and match device pixels only at a ratio of 1, which is why scaled_test.cpp
  // reads the backing store directly.
  qtbackend::WindowFrame *frame = window.frame();
  qtbackend::SurfaceWidget *surface = window.surface();
  const QPoint at = surface->mapTo(frame, QPoint(0, 0));
  const QPixmap grab = frame->screen()->grabWindow(frame->winId(), at.x(), at.y(), surface->width(),
                                                   surface->height());
  // RGB32 makes pixel() return an alpha of 0xFF, so its values compare directly with surface
  // pixels.
  return grab.toImage().convertToFormat(QImage::Format_RGB32);
}

// Every pixel of the image against the surface, both 0xFFRRGGBB.
::testing::AssertionResult SameAs(const QImage &image,
                                  const std::vector<platform::SurfacePixel> &surface, int width,
                                  int height) {
  // The size is checked first so that the loops never read outside the image. The vector must hold
  // at least width * height pixels, row after row without padding.
  if (image.width() != width || image.height() != height)
    return ::testing::AssertionFailure() << "shown " << image.width() << "x" << image.height()
                                         << ", surface " << width << "x" << height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The cast makes the index a size_t product, which a large surface cannot overflow as it
      // could an int.
      const platform::SurfacePixel want = surface[static_cast<size_t>(y) * width + x];
      const QRgb got = image.pixel(x, y);
      if (got != want)
        return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") shown " << std::hex
                                             << got << ", presented " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

// The view borrows the vector's storage and copies nothing, so the vector must not be resized or
// freed while something still reads through the view.
backend::SurfaceView View(const std::vector<platform::SurfacePixel> &pixels, int width,
                          int height) {
  return backend::SurfaceView{pixels.data(), width, height};
}

class PresentTest : public ::testing::Test {
protected:
  // The backend and its event queue are shared by all tests, so what an earlier test left behind
  // is removed before this one counts events.
  void SetUp() override { Drain(); }
};

TEST_F(PresentTest, ShownPixelsEqualThePresentedSurface) {
  ScopedWindow window(qttest::TopLevelSpec(160, 120));
  ASSERT_TRUE(window.ok());
  window.show();
  // The client size comes from what the backend reported on creation, and the pattern is built to
  // that size, not to the one requested.
  const int w = window.created().clientWidth, h = window.created().clientHeight;
  const std::vector<platform::SurfacePixel> pixels = qttest::Pattern(w, h, 1);
  // RECT's right and bottom are exclusive, so this covers columns 0 to w - 1 and rows 0 to h - 1.
  Backend().present(window.id(), View(pixels, w, h), RECT{0, 0, w, h});
  EXPECT_TRUE(SameAs(Shown(window), pixels, w, h));
  // The widget's own rendering agrees with the backing store.
  EXPECT_TRUE(SameAs(window.surface()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                     pixels, w, h));
  // It reads the surface itself: no copy of it is kept.
  EXPECT_EQ(window.surface()->image().constBits(), reinterpret_cast<const uchar *>(pixels.data()));
}

// Seeds 2 and 99 give surfaces that differ at every pixel: red alone is always 97 apart modulo
// 256. A pixel changed outside the rectangle, or missed inside it, therefore shows up.
TEST_F(PresentTest, OnlyThePresentedRectangleChanges) {
  ScopedWindow window(qttest::TopLevelSpec(120, 90));
  ASSERT_TRUE(window.ok());
  window.show();
  const int w = window.created().clientWidth, h = window.created().clientHeight;
  std::vector<platform::SurfacePixel> expected = qttest::Pattern(w, h, 2);
  Backend().present(window.id(), View(expected, w, h), RECT{0, 0, w, h});
  const std::vector<platform::SurfacePixel> next = qttest::Pattern(w, h, 99);
  // With exclusive edges this is columns 10 to 36 and rows 7 to 50, 27 by 44 pixels. The whole new
  // surface is handed over below, and only this part of it may appear.
  const RECT area{10, 7, 37, 51};
  Backend().present(window.id(), View(next, w, h), area);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x)
      expected[static_cast<size_t>(y) * w + x] = next[static_cast<size_t>(y) * w + x];
  }
  EXPECT_TRUE(SameAs(Shown(window), expected, w, h));
}

TEST_F(PresentTest, RectanglesOutsideTheSurfaceAreClipped) {
  ScopedWindow window(qttest::TopLevelSpec(64, 48));
  ASSERT_TRUE(window.ok());
  window.show();
  const int w = window.created().clientWidth, h = window.created().clientHeight;
  const std::vector<platform::SurfacePixel> pixels = qttest::Pattern(w, h, 3);
  // The rectangle passes the surface on all four sides, by a little and by a lot, and must come
  // out as 0, 0, w, h.
  Backend().present(window.id(), View(pixels, w, h), RECT{-1000000, -5, 1 << 30, h + 900});
  EXPECT_TRUE(SameAs(Shown(window), pixels, w, h));
  // A surface smaller than the window is read only as far as it goes.
  const std::vector<platform::SurfacePixel> small = qttest::Pattern(8, 8, 4);
  Backend().present(window.id(), View(small, 8, 8), RECT{0, 0, w, h});
  // Only the top left 8 by 8 block is replaced. The rest of the requested rectangle has no source
  // pixels, so the earlier pattern must still be there.
  std::vector<platform::SurfacePixel> expected = pixels;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      expected[static_cast<size_t>(y) * w + x] = small[static_cast<size_t>(y) * 8 + x];
  }
  EXPECT_TRUE(SameAs(Shown(window), expected, w, h));
}

TEST_F(PresentTest, FirstShowAsksForTheWholeClientArea) {
  ScopedWindow window(qttest::TopLevelSpec(100, 80));
  ASSERT_TRUE(window.ok());
  const std::vector<backend::Event> exposed = Only(window.show(), EventType::Exposed, window.id());
  ASSERT_FALSE(exposed.empty());
  // Only the first expose is checked; it has to start at the client origin and cover the full
  // client size by itself, whatever follows it.
  EXPECT_EQ(exposed[0].x, 0);
  EXPECT_EQ(exposed[0].y, 0);
  EXPECT_EQ(exposed[0].width, window.created().clientWidth);
  EXPECT_EQ(exposed[0].height, window.created().clientHeight);
}

TEST_F(PresentTest, QtRepaintingWhatWasPresentedAsksForNothing) {
  ScopedWindow window(qttest::TopLevelSpec(100, 80));
  ASSERT_TRUE(window.ok());
  window.show();
  const int w = window.created().clientWidth, h = window.created().clientHeight;
  const std::vector<platform::SurfacePixel> pixels = qttest::Pattern(w, h, 5);
  Backend().present(window.id(), View(pixels, w, h), RECT{0, 0, w, h});
  EXPECT_TRUE(Only(Drain(), EventType::Exposed, window.id()).empty());
  // repaint() paints before it returns, while update() only queues a paint that runs when Drain
  // pumps events. Both ways must be served from the presented surface without an expose.
  window.surface()->repaint();
  window.frame()->update();
  EXPECT_TRUE(Only(Drain(), EventType::Exposed, window.id()).empty());
  EXPECT_TRUE(SameAs(Shown(window), pixels, w, h));
}

TEST_F(PresentTest, PresentedBeforeShowNeedsNoExpose) {
  ScopedWindow window(qttest::TopLevelSpec(90, 70));
  ASSERT_TRUE(window.ok());
  const int w = window.created().clientWidth, h = window.created().clientHeight;
  const std::vector<platform::SurfacePixel> pixels = qttest::Pattern(w, h, 6);
  Backend().present(window.id(), View(pixels, w, h), RECT{0, 0, w, h});
  // The same show without the earlier present brings an expose, as
  // FirstShowAsksForTheWholeClientArea checks, so the order of present and show is the point here.
  EXPECT_TRUE(Only(window.show(), EventType::Exposed, window.id()).empty());
  EXPECT_TRUE(SameAs(Shown(window), pixels, w, h));
}

TEST_F(PresentTest, GrowingAsksOnlyForTheNewPart) {
  ScopedWindow window(qttest::TopLevelSpec(100, 80));
  ASSERT_TRUE(window.ok());
  window.show();
  const int w = window.created().clientWidth, h = window.created().clientHeight;
  const std::vector<platform::SurfacePixel> pixels = qttest::Pattern(w, h, 7);
  Backend().present(window.id(), View(pixels, w, h), RECT{0, 0, w, h});
  Drain();
  // 40, 30 is where TopLevelSpec puts the window and 80 is its height, so only the width changes,
  // from 100 to 130. The new strip starts at x = w and is 30 wide.
  Backend().setWindowGeometry(window.id(), 40, 30, 130, 80);
  const std::vector<backend::Event> events = Drain();
  const std::vector<backend::Event> exposed = Only(events, EventType::Exposed, window.id());
  ASSERT_FALSE(exposed.empty());
  for (const backend::Event &e : exposed) {
    EXPECT_EQ(e.x, w);
    EXPECT_EQ(e.width, 30);
  }
  // What was presented before the resize is still shown.
  const QImage shown = Shown(window);
  // The old surface's bottom right pixel lies right beside the new strip, and it is the last
  // element of the vector.
  EXPECT_EQ(shown.pixel(w - 1, h - 1), pixels.back());
}

} // namespace
