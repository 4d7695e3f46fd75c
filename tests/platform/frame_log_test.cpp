// The frame log: one record for each paint that put pixels on the screen, read from its file as
// the end-to-end benchmark reads it.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/api/frame_log.h"
#include "tests/platform/logwindow.h"
#include "tests/support/headless_fixture.h"

namespace {

namespace fl = platform::frame_log;

class FrameLogTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    path_ = ::testing::TempDir() + "frame-log-" + std::to_string(getpid());
    ASSERT_TRUE(fl::Open(path_.c_str()));
    hwnd = CreateLogWindow(32, 24);
    Pump();
  }
  void TearDown() override {
    fl::Close();
    std::remove(path_.c_str());
    HeadlessTest::TearDown();
  }
  // The first `count` slots of the file.
  std::vector<uint64_t> Slots(size_t count) const {
    std::vector<uint64_t> slots(count);
    std::ifstream in(path_, std::ios::binary);
    in.read(reinterpret_cast<char *>(slots.data()), std::streamsize(count * sizeof(uint64_t)));
    return slots;
  }
  // One paint that sets a pixel and, like the hold, reads the clock before it ends.
  void PaintAFrame(bool readClock) {
    InvalidateRect(hwnd, nullptr, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    SetPixelV(dc, 3, 4, RGB(255, 255, 255));
    if (readClock)
      GetTickCount();
    EndPaint(hwnd, &ps);
  }
  HWND hwnd = nullptr;

private:
  std::string path_;
};

TEST_F(FrameLogTest, EachPaintThatPresentsIsOneFrameWithItsTimeAndSize) {
  const uint64_t before = Slots(1)[0];
  PaintAFrame(false);
  PaintAFrame(true); // presented at the clock read; the end of the paint has nothing left
  const std::vector<uint64_t> slots = Slots(fl::kHeaderSlots + before + 2);
  EXPECT_EQ(slots[0], before + 2);
  EXPECT_EQ(slots[2], 32u);
  EXPECT_EQ(slots[3], 24u);
  const uint64_t first = slots[fl::kHeaderSlots + before];
  const uint64_t second = slots[fl::kHeaderSlots + before + 1];
  EXPECT_GT(first, 0u);
  EXPECT_GE(second, first);
}

TEST_F(FrameLogTest, APaintThatDrawsNothingIsNoFrame) {
  const uint64_t before = Slots(1)[0];
  InvalidateRect(hwnd, nullptr, FALSE);
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  GetTickCount();
  EndPaint(hwnd, &ps);
  EXPECT_EQ(Slots(1)[0], before);
}

TEST_F(FrameLogTest, ClosedCostsNothingAndRecordsNothing) {
  const uint64_t before = Slots(1)[0];
  fl::Close();
  PaintAFrame(true);
  EXPECT_EQ(Slots(1)[0], before);
}

} // namespace
