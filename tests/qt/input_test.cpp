// Keys and the mouse as the window system hands them to a window: virtual-key codes by key,
// system keys with Alt and F10, and mouse positions in device pixels of the client area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>

#include "platform/backend/qt/key_map.h"
#include "platform/wintypes/winconst.h"
#include "qt_test_support.h"

namespace {

using backend::EventType;
using qttest::Backend;
using qttest::Drain;
using qttest::ScopedWindow;

// The window has a menu bar, so client coordinates start below it and a menu can take the
// keyboard. Events are made by hand and sent to the Qt window, and the tests compare what the
// backend then reports.
class InputTest : public ::testing::Test {
protected:
  // Opening a popup may take several turns of the loop, so this polls for at most 100 rounds of
  // Drain(10) and stops as soon as the menu is active. Events that arrive meanwhile are discarded,
  // so a test must read those it needs beforehand.
  static bool WaitUntilPopup(QMenu *menu) {
    for (int i = 0; i < 100 && QApplication::activePopupWidget() != menu; ++i)
      Drain(10);
    return QApplication::activePopupWidget() == menu;
  }

  void SetUp() override {
    Drain();
    window_ = std::make_unique<ScopedWindow>(qttest::TopLevelSpec(200, 150, &menu_));
    ASSERT_TRUE(window_->ok());
    window_->show();
  }
  void TearDown() override { window_.reset(); }

  // Delivered to the Qt window, which routes it to its focus widget as real input would be.
  std::vector<backend::Event> send(QEvent &event) {
    // sendEvent() returns after the event has been handled, and the drain then collects what was
    // queued. The result holds everything that came up, not only the events caused by this one.
    QCoreApplication::sendEvent(window_->frame()->windowHandle(), &event);
    return Drain(5);
  }

  // The window spec is given this vector's address. Declared before window_, it is built first and
  // destroyed last.
  std::vector<backend::MenuItemModel> menu_{qttest::Popup("&File", {qttest::Command("E&xit", 9)})};
  std::unique_ptr<ScopedWindow> window_;
};

// The fields from type to autoRepeat make up the Qt event; expected, vk and repeat are what the
// backend must report for it.
struct KeyCase {
  const char *what;
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char *text;
  bool autoRepeat;
  EventType expected;
  UINT vk;
  bool repeat;
};

// Letters and digits use their upper-case ASCII code, so "l" and "L" both give 0x4C. Shift+1
// arrives from Qt as Key_Exclam yet must give 0x31, the key itself. Keypad 5 has the same Qt key
// as the digit and differs only by KeypadModifier. Alt held, Alt itself and F10 turn the event
// into its Sys form.
const KeyCase kKeys[] = {
    {"l", QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, "l", false, EventType::KeyDown, 0x4C, false},
    {"L with Shift", QEvent::KeyPress, Qt::Key_L, Qt::ShiftModifier, "L", false, EventType::KeyDown,
     0x4C, false},
    {"release of l", QEvent::KeyRelease, Qt::Key_L, Qt::NoModifier, "l", false, EventType::KeyUp,
     0x4C, false},
    {"7", QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7", false, EventType::KeyDown, 0x37, false},
    {"Shift+1 is the 1 key", QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!", false,
     EventType::KeyDown, 0x31, false},
    {"keypad 5", QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, "5", false, EventType::KeyDown,
     VK_NUMPAD0 + 5, false},
    {"F1", QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, "", false, EventType::KeyDown, VK_F1,
     false},
    {"F24", QEvent::KeyPress, Qt::Key_F24, Qt::NoModifier, "", false, EventType::KeyDown, VK_F24,
     false},
    {"Left", QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, "", false, EventType::KeyDown, VK_LEFT,
     false},
    {"Return", QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false, EventType::KeyDown,
     VK_RETURN, false},
    {"Escape", QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b", false, EventType::KeyDown,
     VK_ESCAPE, false},
    {"Space", QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", false, EventType::KeyDown,
     VK_SPACE, false},
    {"Tab is not spent on focus", QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t", false,
     EventType::KeyDown, VK_TAB, false},
    {"Shift+Tab", QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, "", false,
     EventType::KeyDown, VK_TAB, false},
    {"Backspace", QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b", false,
     EventType::KeyDown, VK_BACK, false},
    {"Shift", QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, "", false, EventType::KeyDown,
     VK_SHIFT, false},
    {"Control", QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, "", false,
     EventType::KeyDown, VK_CONTROL, false},
    {"Alt", QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, "", false, EventType::SysKeyDown,
     VK_MENU, false},
    {"Alt+X", QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x", false, EventType::SysKeyDown, 0x58,
     false},
    {"release of X with Alt held", QEvent::KeyRelease, Qt::Key_X, Qt::AltModifier, "x", false,
     EventType::SysKeyUp, 0x58, false},
    {"F10", QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier, "", false, EventType::SysKeyDown, VK_F10,
     false},
    {"release of F10", QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier, "", false,
     EventType::SysKeyUp, VK_F10, false},
    {"held key repeating", QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, "", true,
     EventType::KeyDown, VK_UP, true},
    // Qt hands media keys over not yet accepted; they arrive once all the same.
    {"mute", QEvent::KeyPress, Qt::Key_VolumeMute, Qt::NoModifier, "", false, EventType::KeyDown,
     VK_VOLUME_MUTE, false},
    {"release of mute", QEvent::KeyRelease, Qt::Key_VolumeMute, Qt::NoModifier, "", false,
     EventType::KeyUp, VK_VOLUME_MUTE, false},
    {"a key without a code of its own", QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier,
     "\xe4", false, EventType::KeyDown, qtbackend::kUnnamedKey, false},
};

TEST_F(InputTest, KeysBecomeVirtualKeys) {
  for (const KeyCase &c : kKeys) {
    SCOPED_TRACE(c.what);
    // The text is read as Latin-1 because "\xe4" alone is one character there but not valid UTF-8.
    QKeyEvent event(c.type, c.key, c.modifiers, QString::fromLatin1(c.text), c.autoRepeat);
    const std::vector<backend::Event> events = send(event);
    // Exactly one event is wanted: a key that Qt offers again to a parent widget, because nobody
    // accepted it, must not be reported twice.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, c.expected);
    EXPECT_EQ(events[0].window, window_->id());
    EXPECT_EQ(events[0].vk, c.vk);
    EXPECT_EQ(events[0].repeat, c.repeat);
  }
}

TEST_F(InputTest, RepeatReleasesAreDropped) {
  // For a held key Qt can send release and press pairs marked as auto-repeat. Dropping those
  // releases leaves a run of KeyDown events and one KeyUp when the key is really let go.
  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
  EXPECT_TRUE(send(repeatRelease).empty());
}

// While a menu is open it holds the keyboard, and Qt hands it the keys. A key that went down
// over the window still comes up there; one that went down in the menu stays the menu's.
TEST_F(InputTest, AKeyReleasedWhileAMenuIsOpenComesUpInTheWindow) {
  // The bar has a single menu, "File", so it is the first action.
  QMenu *menu = window_->frame()->menuBar()->actions().at(0)->menu();
  ASSERT_NE(menu, nullptr);
  // The key events that come of it; opening and closing the menu brings others.
  const auto key = [&](QEvent::Type type, int qtKey, const char *text) {
    QKeyEvent event(type, qtKey, Qt::NoModifier, QString::fromLatin1(text));
    std::vector<backend::Event> keys;
    // Only the four key event types are kept, so the counts below do not depend on what else the
    // menu causes.
    for (const backend::Event &e : send(event))
      if (e.type == EventType::KeyDown || e.type == EventType::KeyUp ||
          e.type == EventType::SysKeyDown || e.type == EventType::SysKeyUp)
        keys.push_back(e);
    return keys;
  };
  // L goes down before the menu opens, which is what entitles the window to its release later.
  const std::vector<backend::Event> down = key(QEvent::KeyPress, Qt::Key_L, "l");
  ASSERT_EQ(down.size(), 1u);
  ASSERT_EQ(down[0].type, EventType::KeyDown);

  // popup() returns at once, unlike exec(), so the test can go on sending keys while the menu is
  // open.
  menu->popup(window_->frame()->mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(WaitUntilPopup(menu)) << "the menu did not open";
  // R is no mnemonic of the menu, whose only item is "E&xit", so the key neither picks an item nor
  // closes the menu.
  EXPECT_TRUE(key(QEvent::KeyPress, Qt::Key_R, "r").empty()) << "the menu should hold the keys";
  // The result is kept and checked only after the menu is closed, so that a failed ASSERT does not
  // leave a popup holding the keyboard for later tests.
  const std::vector<backend::Event> up = key(QEvent::KeyRelease, Qt::Key_L, "l");
  EXPECT_TRUE(key(QEvent::KeyRelease, Qt::Key_R, "r").empty())
      << "a key that went down in the menu came up in the window";
  menu->close();
  Drain();

  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, EventType::KeyUp);
  EXPECT_EQ(up[0].window, window_->id());
  EXPECT_EQ(up[0].vk, 0x4Cu);
  // Up once: pressed and released again over the window, the key is reported once each way.
  EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_L, "l").size(), 1u);
  // The release seen during the menu must have settled the first press; a key still remembered as
  // down could give a second KeyUp here.
  const std::vector<backend::Event> again = key(QEvent::KeyRelease, Qt::Key_L, "l");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].type, EventType::KeyUp);
}

// The index is the backend's own button number: 0 for left, 1 for right, 2 for middle.
struct MouseCase {
  const char *what;
  QEvent::Type type;
  Qt::MouseButton button;
  EventType expected;
  int index;
};

// Qt sends a double click in place of the second press, not in addition to it. It has to arrive as
// ButtonDown, or the release after it would have no press to match.
const MouseCase kMouse[] = {
    {"left press", QEvent::MouseButtonPress, Qt::LeftButton, EventType::ButtonDown, 0},
    {"left release", QEvent::MouseButtonRelease, Qt::LeftButton, EventType::ButtonUp, 0},
    {"right press", QEvent::MouseButtonPress, Qt::RightButton, EventType::ButtonDown, 1},
    {"right release", QEvent::MouseButtonRelease, Qt::RightButton, EventType::ButtonUp, 1},
    {"middle press", QEvent::MouseButtonPress, Qt::MiddleButton, EventType::ButtonDown, 2},
    {"middle release", QEvent::MouseButtonRelease, Qt::MiddleButton, EventType::ButtonUp, 2},
    {"second press of a double click", QEvent::MouseButtonDblClick, Qt::LeftButton,
     EventType::ButtonDown, 0},
};

TEST_F(InputTest, ButtonsAtClientCoordinatesBelowTheMenuBar) {
  // The height depends on style and font, so it is measured. With a bar 20 high the point would be
  // (31, 37) in the window and must be reported as (31, 17).
  const int bar = window_->frame()->menuBar()->height();
  ASSERT_GT(bar, 0);
  const QPointF inWindow(31, bar + 17);
  for (const MouseCase &c : kMouse) {
    SCOPED_TRACE(c.what);
    // Qt's set of held buttons describes the state after the event: a press includes its own
    // button, a release no longer does.
    const Qt::MouseButtons held = c.type == QEvent::MouseButtonRelease ? Qt::NoButton : c.button;
    QMouseEvent event(c.type, inWindow, inWindow, c.button, held, Qt::NoModifier);
    const std::vector<backend::Event> events = send(event);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, c.expected);
    EXPECT_EQ(events[0].button, c.index);
    EXPECT_EQ(events[0].x, 31);
    EXPECT_EQ(events[0].y, 17);
  }
}

TEST_F(InputTest, MovesArriveWithoutAButtonHeld) {
  const int bar = window_->frame()->menuBar()->height();
  const QPointF inWindow(50, bar + 40);
  // By default a Qt widget gets moves only while a button is down, so this passes only if the
  // client area has mouse tracking switched on.
  QMouseEvent event(QEvent::MouseMove, inWindow, inWindow, Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  const std::vector<backend::Event> events = send(event);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, EventType::MouseMove);
  EXPECT_EQ(events[0].x, 50);
  EXPECT_EQ(events[0].y, 40);
}

TEST_F(InputTest, ClicksOnTheMenuBarAreNotOurs) {
  // The point is 2 below the window's top edge, so on the bar, and far to the right of its one
  // title at the left end.
  const QPointF onBar(150, 2);
  QMouseEvent press(QEvent::MouseButtonPress, onBar, onBar, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // Other events may come from the click, so the list need not be empty; it just must not hold a
  // ButtonDown.
  for (const backend::Event &e : send(press))
    EXPECT_NE(e.type, EventType::ButtonDown);
  QMouseEvent release(QEvent::MouseButtonRelease, onBar, onBar, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // The release is sent for its effect on Qt alone: without it Qt would go on treating the button
  // as held on the menu bar.
  send(release);
}

} // namespace
