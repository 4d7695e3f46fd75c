// At a fractional device-pixel ratio a surface pixel is still one screen pixel: nothing is
// scaled or smoothed, and positions come in device pixels. Run by
// SubprocessTest.ScaledTestsAtOneAndAHalf; elsewhere these skip.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

#include "qt_test_support.h"

namespace {

using backend::EventType;
using qttest::Backend;
using qttest::Drain;
using qttest::Only;
using qttest::ScopedWindow;

class ScaledTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("RAVELON_QT_SCALED"))
      GTEST_SKIP() << "runs at QT_SCALE_FACTOR=1.5, from SubprocessTest.ScaledTestsAtOneAndAHalf";
    ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    Drain();
  }
};

TEST_F(ScaledTest, SurfacePixelsAreScreenPixels) {
  ScopedWindow window(qttest::TopLevelSpec(300, 240)); // 200 x 160 logical
  ASSERT_TRUE(window.ok());
  EXPECT_EQ(window.created().clientWidth, 300);
  EXPECT_EQ(window.created().clientHeight, 240);
  const std::vector<backend::Event> exposed = Only(window.show(), EventType::Exposed, window.id());
  ASSERT_FALSE(exposed.empty());
  EXPECT_EQ(exposed[0].width, 300);
  EXPECT_EQ(exposed[0].height, 240);
  const std::vector<platform::SurfacePixel> pixels = qttest::Pattern(300, 240, 21);
  Backend().present(window.id(), backend::SurfaceView{pixels.data(), 300, 240},
                    RECT{0, 0, 300, 240});
  // The window's backing store, in device pixels. (The offscreen platform's grabWindow
  // measures the window in logical pixels, so it cannot be used here.)
  QPaintDevice *store = window.frame()->backingStore()->paintDevice();
  ASSERT_EQ(store->devType(), QInternal::Image);
  const QImage shown =
      static_cast<QImage *>(store)->copy(0, 0, 300, 240).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(300, 240));
  int wrong = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 300; ++x) {
      wrong += shown.pixel(x, y) != pixels[static_cast<size_t>(y) * 300 + x];
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(ScaledTest, MousePositionsAreDevicePixels) {
  ScopedWindow window(qttest::TopLevelSpec(300, 240));
  ASSERT_TRUE(window.ok());
  window.show();
  const QPointF at(10, 21); // logical
  QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.frame()->windowHandle(), &move);
  const std::vector<backend::Event> moves = Only(Drain(), EventType::MouseMove, window.id());
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].x, 15);
  EXPECT_EQ(moves[0].y, 31);
}

} // namespace
