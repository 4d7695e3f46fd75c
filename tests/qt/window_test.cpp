// Windows as the window system treats them: sizes, minimising, the close button, activation,
// children, pop-ups and the cursor.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include "platform/wintypes/winconst.h"
#include "qt_test_support.h"

namespace {

using backend::EventType;
using qttest::Backend;
using qttest::Drain;
using qttest::Only;
using qttest::ScopedWindow;

class WindowTest : public ::testing::Test {
protected:
  // The tests count events exactly, so one left over from an earlier test would spoil the count.
  void SetUp() override { Drain(); }
};

TEST_F(WindowTest, TopLevelSizeIsTheOuterSizeLessTheMenuBar) {
  const std::vector<backend::MenuItemModel> menu{qttest::Command("&Go", 5)};
  ScopedWindow plain(qttest::TopLevelSpec(240, 180));
  ScopedWindow withMenu(qttest::TopLevelSpec(240, 180, &menu));
  ASSERT_TRUE(plain.ok() && withMenu.ok());
  EXPECT_EQ(plain.created().clientWidth, 240);
  EXPECT_EQ(plain.created().clientHeight, 180);
  // The bar's height depends on the style and font, so it is read from the live widget. With a bar
  // of 22 the client area would be 180 - 22 = 158 high. A bar of height 0 would make the checks
  // below pass without testing anything, hence the assertion.
  const int bar = withMenu.frame()->menuBar()->height();
  ASSERT_GT(bar, 0);
  EXPECT_EQ(withMenu.created().clientWidth, 240);
  EXPECT_EQ(withMenu.created().clientHeight, 180 - bar);
  withMenu.show();
  EXPECT_EQ(withMenu.frame()->size(), QSize(240, 180));
  // The frame keeps the full outer size; the surface starts right below the bar and fills the
  // rest, so y is the bar's height and not 0.
  EXPECT_EQ(withMenu.surface()->geometry(), QRect(0, bar, 240, 180 - bar));
}

TEST_F(WindowTest, ResizingReportsTheNewClientSize) {
  const std::vector<backend::MenuItemModel> menu{qttest::Command("&Go", 5)};
  ScopedWindow window(qttest::TopLevelSpec(200, 150, &menu));
  ASSERT_TRUE(window.ok());
  const int bar = window.frame()->menuBar()->height();
  // Hidden or shown, by our layer or by the window system.
  Backend().setWindowGeometry(window.id(), 10, 10, 300, 220);
  // The window has not been shown yet. The geometry call takes the outer size, while the event
  // carries the client size, so only the height loses the bar.
  std::vector<backend::Event> resized = Only(Drain(), EventType::Resized, window.id());
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0].width, 300);
  EXPECT_EQ(resized[0].height, 220 - bar);
  window.show();
  // This goes to the widget directly, past the backend's own call, as a resize by the window
  // system would. It must be reported in the same way and also just once.
  window.frame()->resize(260, 200);
  resized = Only(Drain(), EventType::Resized, window.id());
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0].width, 260);
  EXPECT_EQ(resized[0].height, 200 - bar);
  // The same size again is no change.
  Backend().setWindowGeometry(window.id(), 10, 10, 260, 200);
  EXPECT_TRUE(Only(Drain(), EventType::Resized, window.id()).empty());
}

TEST_F(WindowTest, MinimisingAndRestoringAreSizeChanges) {
  ScopedWindow window(qttest::TopLevelSpec(200, 150));
  ASSERT_TRUE(window.ok());
  window.show();
  // A minimised window is reported as a client size of 0 by 0, although the frame keeps its normal
  // size for the restore.
  window.frame()->showMinimized();
  std::vector<backend::Event> resized = Only(Drain(), EventType::Resized, window.id());
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0].width, 0);
  EXPECT_EQ(resized[0].height, 0);
  window.frame()->showNormal();
  // The size is the one from before minimising, yet it must be reported: the last size the program
  // was told is 0 by 0, so 200 by 150 is a change to it.
  resized = Only(Drain(), EventType::Resized, window.id());
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0].width, 200);
  EXPECT_EQ(resized[0].height, 150);
}

TEST_F(WindowTest, TheCloseButtonAsksAndTheWindowStays) {
  ScopedWindow window(qttest::TopLevelSpec(200, 150));
  ASSERT_TRUE(window.ok());
  window.show();
  // What the window manager's close button delivers.
  QCloseEvent close;
  QCoreApplication::sendEvent(window.frame()->windowHandle(), &close);
  EXPECT_EQ(Only(Drain(), EventType::CloseRequested, window.id()).size(), 1u);
  // The close is only a request. If Qt were left to accept it, the widget would be hidden before
  // the program had a say.
  EXPECT_TRUE(window.frame()->isVisible());
  window.frame()->close(); // the same through the widget
  EXPECT_EQ(Only(Drain(), EventType::CloseRequested, window.id()).size(), 1u);
  EXPECT_TRUE(window.frame()->isVisible());
}

// The window system's focus, as it moves; the WM_ACTIVATE messages are our layer's to make.
TEST_F(WindowTest, FocusMovesBetweenWindows) {
  ScopedWindow first(qttest::TopLevelSpec(200, 150));
  ScopedWindow second(qttest::TopLevelSpec(200, 150));
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_FALSE(Only(first.show(), EventType::FocusIn, first.id()).empty());
  // One batch of events has to hold both halves of the move: the first window losing the focus and
  // the second gaining it. The last check makes sure that the focus did not bounce back to the
  // first window on the way.
  const std::vector<backend::Event> events = second.show();
  EXPECT_FALSE(Only(events, EventType::FocusOut, first.id()).empty());
  EXPECT_FALSE(Only(events, EventType::FocusIn, second.id()).empty());
  EXPECT_TRUE(Only(events, EventType::FocusIn, first.id()).empty());
}

TEST_F(WindowTest, ActivatingAgainGivesTheKeyboardBack) {
  ScopedWindow owner(qttest::TopLevelSpec(200, 150));
  ScopedWindow other(qttest::TopLevelSpec(200, 150));
  ASSERT_TRUE(owner.ok() && other.ok());
  owner.show();
  other.show();
  // The owner was shown first and lost the focus to the other window, so this call has a real
  // change to make and exactly one FocusIn is due.
  Backend().activateWindow(owner.id());
  EXPECT_EQ(Only(Drain(), EventType::FocusIn, owner.id()).size(), 1u);
  // The active window alone is not enough: keys go to Qt's focus widget, which has to be the
  // surface and not the frame around it.
  EXPECT_EQ(QApplication::focusWidget(), owner.surface());
}

TEST_F(WindowTest, AClickAndTheFocusItBringsAreBothReported) {
  ScopedWindow first(qttest::TopLevelSpec(200, 150));
  ScopedWindow second(qttest::TopLevelSpec(200, 150));
  ASSERT_TRUE(first.ok() && second.ok());
  first.show();
  second.show();
  // The press reaches the window, then the window manager activates it.
  const QPointF at(20, 20);
  QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The press is sent to the window handle, where the platform's input enters, so Qt itself picks
  // the widget under the point.
  QCoreApplication::sendEvent(first.frame()->windowHandle(), &press);
  first.frame()->activateWindow();
  const std::vector<backend::Event> events = Drain();
  // The events to be checked are already taken, so the release is not among them. It is sent
  // because Qt treats the button as held until then, which would carry over into later mouse
  // input.
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(first.frame()->windowHandle(), &release);
  std::vector<EventType> order;
  for (const backend::Event &e : events) {
    // Repaints may fall anywhere in the sequence, so they are left out; the order of the press and
    // the focus is what counts.
    if (e.window == first.id() && e.type != EventType::Exposed)
      order.push_back(e.type);
  }
  // As they came: our layer decides that the click activated the window.
  EXPECT_EQ(order, (std::vector<EventType>{EventType::ButtonDown, EventType::FocusIn}));
  EXPECT_EQ(Only(events, EventType::FocusOut, second.id()).size(), 1u);
}

TEST_F(WindowTest, ChildIsPlacedInItsParentAndShownOnlyWhenAsked) {
  ScopedWindow parent(qttest::TopLevelSpec(200, 150));
  ASSERT_TRUE(parent.ok());
  backend::WindowSpec request;
  request.kind = backend::WindowKind::Child;
  request.parent = parent.id();
  request.x = 20;
  request.y = 30;
  request.width = 50;
  request.height = 40;
  ScopedWindow child(request);
  ASSERT_TRUE(child.ok());
  EXPECT_EQ(child.created().clientWidth, 50);
  EXPECT_EQ(child.created().clientHeight, 40);
  parent.show();
  // Qt shows child widgets along with their parent unless they were hidden explicitly, so the
  // backend has to keep the child hidden until it is asked for by its own id.
  EXPECT_FALSE(child.surface()->isVisible());
  Backend().showWindow(child.id(), true, false);
  EXPECT_TRUE(child.surface()->isVisible());
  EXPECT_EQ(child.surface()->parentWidget(), parent.surface());
  EXPECT_EQ(child.surface()->geometry(), QRect(20, 30, 50, 40));
  // A click on the child is the child's, in its own coordinates.
  const QPointF at(25, 36);
  // The point is in the parent's coordinates and the child sits at (20, 30), so the child should
  // see (25 - 20, 36 - 30) = (5, 6). The parent has no menu bar, which would otherwise shift the
  // surface within the frame.
  QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(parent.frame()->windowHandle(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(parent.frame()->windowHandle(), &release);
  const std::vector<backend::Event> down = Only(Drain(), EventType::ButtonDown, child.id());
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].x, 5);
  EXPECT_EQ(down[0].y, 6);
}

TEST_F(WindowTest, UnknownParentsAndHostsMakeNoWindow) {
  backend::WindowSpec request;
  request.kind = backend::WindowKind::Child;
  // No window has this id, so creation has to fail cleanly. The second request does the same with
  // a foreign host that does not exist.
  request.parent = 987654;
  request.width = request.height = 10;
  backend::CreatedWindow out;
  EXPECT_FALSE(Backend().createWindow(request, &out));
  request.kind = backend::WindowKind::ForeignChild;
  request.foreignParent = 0x1234567;
  EXPECT_FALSE(Backend().createWindow(request, &out));
  // Calls with ids that name nothing are harmless.
  Backend().showWindow(987654, true, false);
  Backend().present(987654, {}, RECT{0, 0, 1, 1});
  Backend().destroyWindow(987654);
}

// Full screen and the grab are what our layer asks for; a pop-up the size of the screen alone
// is neither.
TEST_F(WindowTest, FullScreenAndInputGrabAreTakenWhenAskedFor) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  backend::WindowSpec request;
  request.kind = backend::WindowKind::Popup;
  request.topmost = true;
  request.width = qRound(screen.width() * ratio);
  request.height = qRound(screen.height() * ratio);
  ScopedWindow popup(request);
  ASSERT_TRUE(popup.ok());
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "asked for" : "not asked for");
    Backend().setFullScreen(popup.id(), asked);
    Backend().grabInput(popup.id(), asked);
    Backend().showWindow(popup.id(), true, true);
    Drain();
    const Qt::WindowFlags flags = popup.frame()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(popup.frame()->geometry(), screen);
    EXPECT_EQ(popup.frame()->isFullScreen(), asked);
    // The saver's app_id is its own; the application keeps its desktop entry's.
    EXPECT_EQ(QGuiApplication::desktopFileName(),
              asked ? "org.ravelon.Ravelon.Saver" : "org.ravelon.Ravelon");
    EXPECT_EQ(QWidget::keyboardGrabber(), asked ? popup.surface() : nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), asked ? popup.surface() : nullptr);
    Backend().showWindow(popup.id(), false, true);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  }
}

// The hidden cursor is an image with nothing in it (Qt's blank cursor keeps a Wayland
// compositor's arrow, and on X11 has Qt search the cursor themes first).
bool ShowsNothing(const QCursor &cursor) {
  if (cursor.shape() != Qt::BitmapCursor)
    return false;
  const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull())
    return false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0)
        return false;
  return true;
}

TEST_F(WindowTest, HiddenCursorShowsNothingOverEveryWindow) {
  ScopedWindow before(qttest::TopLevelSpec(100, 100));
  Backend().setCursorVisible(false);
  ScopedWindow after(qttest::TopLevelSpec(100, 100));
  ASSERT_TRUE(before.ok() && after.ok());
  EXPECT_TRUE(ShowsNothing(before.surface()->cursor()));
  EXPECT_TRUE(ShowsNothing(after.surface()->cursor()));
  Backend().setCursorVisible(true);
  EXPECT_EQ(before.surface()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(after.surface()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowTest, FullScreenMetricsLeaveRoomForCaptionAndMenuBar) {
  // An empty menu is enough, since only the height of the bar matters here.
  const std::vector<backend::MenuItemModel> menu{qttest::Popup("&File", {})};
  ScopedWindow window(qttest::TopLevelSpec(300, 200, &menu));
  ASSERT_TRUE(window.ok());
  window.show();
  const QScreen *screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen->devicePixelRatio();
  const backend::ScreenMetrics metrics = Backend().screenMetrics();
  EXPECT_EQ(metrics.screenWidth, qRound(screen->geometry().width() * ratio));
  EXPECT_EQ(metrics.screenHeight, qRound(screen->geometry().height() * ratio));
  EXPECT_EQ(metrics.fullScreenWidth, qRound(screen->availableGeometry().width() * ratio));
  const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int bar = window.frame()->menuBar()->height();
  // The subtraction is done in logical units and the result is scaled and rounded once; rounding
  // each part could be off by a pixel. With 600 available, a caption of 18, a bar of 22 and a
  // ratio of 1.5 this gives 560 * 1.5 = 840.
  EXPECT_EQ(metrics.fullScreenHeight,
            qRound((screen->availableGeometry().height() - caption - bar) * ratio));
}

} // namespace

namespace {

using qttest::ScopedWindow;

// Every size given is shown with its own pixels (when is our layer's choice: its first frame).
TEST(WindowIconTest, EachSizeShownIsThePixelsGivenForIt) {
  ScopedWindow window(qttest::TopLevelSpec(120, 90));
  ASSERT_TRUE(window.ok());
  EXPECT_TRUE(window.frame()->windowIcon().isNull());
  // Icon pixels come in the surfaces' layout, 0xFFRRGGBB.
  std::vector<platform::SurfacePixel> small(4 * 2, platform::kSurfaceBlack),
      large(8 * 4, platform::kSurfaceBlack);
  small[1] = 0xFFFF0000;
  small[6] = 0xFF0000FF;
  large[8 * 3 + 7] = 0xFF00FF00;
  qttest::Backend().setWindowIcon(window.created().id, {backend::SurfaceView{small.data(), 4, 2},
                                                        backend::SurfaceView{large.data(), 8, 4}});
  // The icon keeps its own copy of the pixels.
  std::fill(small.begin(), small.end(), 0xFFFFFFFF);
  std::fill(large.begin(), large.end(), 0xFFFFFFFF);
  const QIcon icon = window.frame()->windowIcon();
  ASSERT_FALSE(icon.isNull());
  auto shown = [&](QSize size) {
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage image = shown(QSize(4, 2));
  ASSERT_EQ(image.size(), QSize(4, 2));
  EXPECT_EQ(image.pixel(1, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  const QImage larger = shown(QSize(8, 4)); // its own pixels, not the small one scaled
  ASSERT_EQ(larger.size(), QSize(8, 4));
  EXPECT_EQ(larger.pixel(7, 3), qRgb(0, 255, 0));
  EXPECT_EQ(larger.pixel(2, 0), qRgb(0, 0, 0));
}

} // namespace
