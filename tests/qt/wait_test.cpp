// Waiting for events in Qt: until input comes, or until the timeout when none does.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>

#include "qt_test_support.h"

namespace {

using backend::EventType;
using qttest::Backend;
using qttest::Drain;
using qttest::ScopedWindow;

TEST(WaitTest, ReturnsAfterTheTimeoutWhenNothingHappens) {
  Drain();
  // The bound checked below is 100 rather than 120, so that a coarse timer may end the wait up to
  // 20 ms early without failing the test.
  const uint32_t before = Backend().tickCount();
  Backend().waitForEvents(120);
  const uint32_t waited = Backend().tickCount() - before;
  EXPECT_GE(waited, 100u); // it did wait, rather than return at once
  backend::Event event;
  EXPECT_FALSE(Backend().pollEvent(&event));
}

TEST(WaitTest, AnIndefiniteWaitEndsWhenInputArrives) {
  Drain();
  ScopedWindow window(qttest::TopLevelSpec(100, 100));
  ASSERT_TRUE(window.ok());
  window.show();
  // Nothing between here and the wait runs Qt's events, so the timer can fire only inside the wait
  // and the close arrives while it is under way.
  QTimer::singleShot(50, [&] {
    QCloseEvent close;
    QCoreApplication::sendEvent(window.frame()->windowHandle(), &close);
  });
  Backend().waitForEvents(-1);
  backend::Event event;
  ASSERT_TRUE(Backend().pollEvent(&event));
  EXPECT_EQ(event.type, EventType::CloseRequested);
}

TEST(WaitTest, PendingInputMeansNoWait) {
  Drain();
  ScopedWindow window(qttest::TopLevelSpec(100, 100));
  ASSERT_TRUE(window.ok());
  window.show();
  QCloseEvent close;
  QCoreApplication::sendEvent(window.frame()->windowHandle(), &close);
  const uint32_t before = Backend().tickCount();
  // The close is already queued, so the wait has to return without sleeping. The limit of 2500 is
  // half the timeout: a slow machine still passes, a full wait cannot.
  Backend().waitForEvents(5000);
  EXPECT_LT(Backend().tickCount() - before, 2500u);
}

} // namespace
