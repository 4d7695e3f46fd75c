// The layers end to end on Qt: a frame window made through our API animates under
// CWinApp::Run, Qt shows exactly what each frame drew, and closing the frame ends the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include "platform/api/startup.h"
#include "qt_test_support.h"
#include "tests/support/demo_frame.h"

namespace {

using qttest::Backend;
using qttest::Drain;

// Our frame's Qt window, found by its title: tests see no handle-to-widget table.
qtbackend::WindowFrame *FrameTitled(const QString &title) {
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (auto *frame = qobject_cast<qtbackend::WindowFrame *>(widget);
        frame && frame->windowTitle() == title)
      return frame;
  return nullptr;
}

// The client area as the window system holds it, device pixels.
QImage Shown(qtbackend::WindowFrame *frame) {
  qtbackend::SurfaceWidget *surface = frame->surface();
  const QPoint at = surface->mapTo(frame, QPoint(0, 0));
  return frame->screen()
      ->grabWindow(frame->winId(), at.x(), at.y(), surface->width(), surface->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The frame after `painted` paints: black, with the square at its latest place.
::testing::AssertionResult ShowsFrame(const QImage &image, int painted) {
  if (image.isNull())
    return ::testing::AssertionFailure() << "nothing shown";
  const int left = (painted - 1) * CDemoFrame::kSide;
  const QRgb square = qRgb(GetRValue(CDemoFrame::kSquare), GetGValue(CDemoFrame::kSquare),
                           GetBValue(CDemoFrame::kSquare));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool inSquare =
          x >= left && x < left + CDemoFrame::kSide && y >= 0 && y < CDemoFrame::kSide;
      const QRgb want = inSquare ? square : qRgb(0, 0, 0);
      if (image.pixel(x, y) != want)
        return ::testing::AssertionFailure()
               << "frame " << painted << ": pixel (" << x << "," << y << ") is " << std::hex
               << image.pixel(x, y) << ", drawn " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

class QtDemoTest : public ::testing::Test {
protected:
  void SetUp() override {
    Drain();
    platform::ResetState();
    backend::SetBackend(&Backend());
  }
  void TearDown() override {
    platform::ResetState();
    backend::SetBackend(nullptr);
    Drain();
  }
};

TEST_F(QtDemoTest, RunAnimatesWhatQtShowsAndClosingTheFrameEndsIt) {
  constexpr int kFrames = 12;
  CWinApp app;
  auto *frame = new CDemoFrame(kFrames);
  bool deleted = false;
  int painted = 0;
  frame->deleted = &deleted;
  frame->paintCount = &painted;
  ASSERT_TRUE(frame->CreateEx(0, nullptr, "demo on Qt", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 64,
                              16, nullptr, nullptr));
  HWND hwnd = frame->m_hWnd;
  app.m_pMainWnd = frame;
  qtbackend::WindowFrame *window = FrameTitled(QStringLiteral("demo on Qt"));
  ASSERT_NE(window, nullptr);
  // Each step comes once its paint is on the screen: what Qt shows then is what was drawn.
  std::vector<int> looked;
  frame->onStep = [&] {
    if (painted % 3 != 1 && painted != kFrames)
      return;
    looked.push_back(painted);
    const QImage shown = Shown(window);
    EXPECT_EQ(shown.size(), QSize(64, 16));
    EXPECT_TRUE(ShowsFrame(shown, painted));
    EXPECT_TRUE(ShowsFrame(
        window->surface()->grab().toImage().convertToFormat(QImage::Format_RGB32), painted));
  };

  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(painted, kFrames);
  EXPECT_EQ(looked, (std::vector<int>{1, 4, 7, 10, 12}));
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(FrameTitled(QStringLiteral("demo on Qt")), nullptr); // the Qt window went with it
}

} // namespace
