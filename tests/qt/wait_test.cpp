// Waiting for events in Qt: until input comes, or until the timeout when none does.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

#include "qt_test_support.h"

namespace {

using backend::EventType;
using qttest::Backend;
using qttest::Drain;
using qttest::ScopedWindow;

// Ends an indefinite wait through the wake descriptor once `ms` have passed, so that a test
// whose event is lost fails at once rather than at the suite's timeout.
class WaitDeadline {
public:
  explicit WaitDeadline(int ms) {
    if (pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0)
      return;
    Backend().watchWakeup(pipe_[0]);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      passed_ = true;
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = write(pipe_[1], &byte, 1);
    });
    timer_.start(ms);
  }
  ~WaitDeadline() {
    Backend().watchWakeup(-1);
    for (const int fd : pipe_)
      if (fd >= 0)
        close(fd);
  }
  WaitDeadline(const WaitDeadline &) = delete;
  WaitDeadline &operator=(const WaitDeadline &) = delete;
  bool ok() const { return pipe_[0] >= 0; }
  bool passed() const { return passed_; }

private:
  int pipe_[2] = {-1, -1};
  QTimer timer_;
  bool passed_ = false;
};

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
  QTimer::singleShot(50, [&] {
    QCloseEvent close;
    QCoreApplication::sendEvent(window.frame()->windowHandle(), &close);
  });
  constexpr int kDeadlineMs = 5000;
  const WaitDeadline deadline(kDeadlineMs);
  ASSERT_TRUE(deadline.ok());
  Backend().waitForEvents(-1);
  ASSERT_FALSE(deadline.passed())
      << "the close event did not end the wait; its deadline did, after " << kDeadlineMs << " ms";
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

// A signal handler writes the wake descriptor; the wait ends for it although no event of ours
// comes, whether the write comes during the wait or came before it, seen by a poll.
struct WakeCase {
  const char *name;
  bool beforeTheWait;
  friend void PrintTo(const WakeCase &c, std::ostream *out) { *out << c.name; }
};

class WakeDescriptor : public ::testing::TestWithParam<WakeCase> {
protected:
  void SetUp() override { ASSERT_EQ(pipe2(pipe_, O_NONBLOCK | O_CLOEXEC), 0); }
  void TearDown() override {
    Backend().watchWakeup(-1);
    close(pipe_[0]);
    close(pipe_[1]);
  }
  void Write() {
    const char byte = 1;
    ASSERT_EQ(write(pipe_[1], &byte, 1), 1);
  }
  int pipe_[2] = {-1, -1};
};

TEST_P(WakeDescriptor, EndsAnIndefiniteWait) {
  Drain();
  Backend().watchWakeup(pipe_[0]);
  backend::Event event;
  if (GetParam().beforeTheWait) {
    Write();
    EXPECT_FALSE(Backend().pollEvent(&event)); // reads the descriptor, makes no event
  } else {
    QTimer::singleShot(50, [this] { Write(); });
  }
  // Bounded only so that a failure cannot hang the suite; the wait must end long before.
  const uint32_t before = Backend().tickCount();
  Backend().waitForEvents(5000);
  EXPECT_LT(Backend().tickCount() - before, 2500u) << "the wait did not end at the write";
  char byte = 0;
  EXPECT_EQ(read(pipe_[0], &byte, 1), -1) << "the wait left the descriptor readable";
}

INSTANTIATE_TEST_SUITE_P(Writes, WakeDescriptor,
                         ::testing::Values(WakeCase{"DuringTheWait", false},
                                           WakeCase{"BeforeTheWait", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
