// The README's swayidle lines on a headless sway: the saver comes up at the idle timeout, the
// locker later over it, and when the user is back the resume ends the saver under the locker,
// so that the next idle timeout brings up one saver again, never a second beside it.
#include <gtest/gtest.h>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/saver_on_sway.h"
#include "tests/x11/scratch.h"

namespace x11test {
namespace {

constexpr char kSwayidle[] = "/usr/bin/swayidle";
// swayidle's timeouts, in seconds: short, and the locker's well after the saver's.
constexpr int kSaverTimeout = 1, kLockerTimeout = 3;
// Each timeout comes a moment after its time.
constexpr int kIdleWaitMs = 4000 + 1000 * kLockerTimeout;

class SwayidleRecipe : public SaverOnSway {
protected:
  // How many times the stand-in locker has shown itself.
  int LockersShown() const {
    const std::string text = ReadFile(folders_->home() + "/locker.out").value_or("");
    int shown = 0;
    for (size_t at = 0; (at = text.find("shown\n", at)) != std::string::npos; at += 6)
      ++shown;
    return shown;
  }
};

TEST_F(SwayidleRecipe, BringsTheSaverUpAtIdleAndEndsItAtResumeWithNoSecondAfterALock) {
  ASSERT_NO_FATAL_FAILURE(StartPointer());
  // A locker that stays up as swaylock does, its own layer surface over the outputs; the
  // command runs it in the background as `swaylock -f` puts itself there.
  const std::string locker = Client() + " layer overlay 0 0 " + kLockerColour + " exclusive >>" +
                             folders_->home() + "/locker.out 2>&1 &";
  const auto swayidle =
      RunAsUser(kSwayidle,
                {"-w", "timeout", std::to_string(kSaverTimeout), Wrapper() + " --wayland-start",
                 "resume", Wrapper() + " --wayland-stop", "timeout", std::to_string(kLockerTimeout),
                 locker, "before-sleep", locker},
                "swayidle");
  ASSERT_TRUE(WaitUntil([&] { return SaversRunning(Program()) == 1; }, kIdleWaitMs))
      << "no saver at the idle timeout; swayidle " << swayidle->describe() << LogOf("swayidle");
  ASSERT_TRUE(WaitUntil([&] { return LockersShown() == 1; }, kIdleWaitMs))
      << "no locker at its timeout" << LogOf("swayidle");
  EXPECT_EQ(SaversRunning(Program()), 1);

  // The user is back: one small motion, far from the ten that end the saver by itself.
  ASSERT_TRUE(Pointer("motion 3 2"));
  EXPECT_TRUE(WaitUntil([&] { return SaversRunning(Program()) == 0; }))
      << "the saver stayed under the locker after the resume" << LogOf("swayidle");

  // Idle again: one saver, until the locker's timeout has come round once more.
  ASSERT_TRUE(WaitUntil([&] { return SaversRunning(Program()) == 1; }, kIdleWaitMs))
      << "no saver at the next idle timeout" << LogOf("swayidle");
  int most = 0;
  WaitUntil(
      [&] {
        most = std::max(most, SaversRunning(Program()));
        return LockersShown() == 2;
      },
      kIdleWaitMs);
  EXPECT_EQ(LockersShown(), 2) << LogOf("swayidle");
  EXPECT_EQ(most, 1) << "a second saver beside the first";
}

} // namespace
} // namespace x11test
