// One frame's drawing at 1920 x 1080 with 10000 balls: the room cleared and every ball set,
// against memset of the room's bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/cmainwindow.h"
#include "platform/api/startup.h"
#include "platform/backend/headless/headless_backend.h"
#include "runtime/random.h"

namespace {

// Builds the window on an in-memory screen and runs it until its message queue is empty, so the
// timed code finds a laid-out room and a device context ready.
class FrameSetup {
public:
  FrameSetup() {
    backend::SetBackend(&screen_);
    platform::ResetState();
    screen_.SetScreen(1920, 1080, 1920, 1080);
    window_ = new CMainWindow("/nonexistent/ravelon-bench/Ravelon.ini");
    window_->iNumBalls = 10000;
    window_->iDelay = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) // the first frame lays the room out
      DispatchMessageA(&msg);
    // Seeded here and not earlier because the window's constructor seeds from the clock.
    crt::srand(7); // the same pattern every run
    window_->OnNew();
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageA(&msg);
    dc_ = GetDC(window_->m_hWnd);
  }
  ~FrameSetup() {
    ReleaseDC(window_->m_hWnd, dc_);
    // Destroys the window, which frees itself, so window_ is not deleted here; this comes before
    // the backend is taken away.
    platform::ResetState();
    backend::SetBackend(nullptr);
  }
  CMainWindow &window() { return *window_; }
  HDC dc() const { return dc_; }

private:
  backend::HeadlessBackend screen_;
  CMainWindow *window_ = nullptr;
  HDC dc_ = nullptr;
};

void BM_FrameRoomClearAnd10000Balls(benchmark::State &state) {
  FrameSetup setup;
  CMainWindow &w = setup.window();
  CDC dc(setup.dc());
  RECT room = {w.iLeft, w.iTop, w.iRight + 1, w.iBottom + 1};
  for (auto _ : state) {
    dc.FillSolidRect(&room, w.crBackGroundColor);
    w.DrawObj(&dc);
    benchmark::ClobberMemory();
  }
  state.counters["room_pixels"] = double(room.right - room.left) * (room.bottom - room.top);
  RECT client{};
  GetClientRect(w.m_hWnd, &client);
  state.counters["drawn_width"] = client.right;
  state.counters["drawn_height"] = client.bottom;
}
BENCHMARK(BM_FrameRoomClearAnd10000Balls);

void BM_MemsetOfTheRoom(benchmark::State &state) {
  size_t left, top, roomWidth, roomHeight;
  {
    // Lives only long enough to read the room's size, so the window is gone before timing starts.
    FrameSetup setup; // the same room as the frame's
    CMainWindow &w = setup.window();
    left = size_t(w.iLeft);
    top = size_t(w.iTop);
    roomWidth = size_t(w.iRight + 1 - w.iLeft);
    roomHeight = size_t(w.iBottom + 1 - w.iTop);
  }
  const size_t width = 1920;
  std::vector<uint32_t> pixels(width * 1080);
  for (auto _ : state) {
    // Goes row by row to leave the pixels outside the room alone: with left and top at 5, the
    // first write starts at 5 * 1920 + 5 = 9605.
    for (size_t y = top; y < top + roomHeight; ++y)
      std::memset(&pixels[y * width + left], 0, roomWidth * sizeof(uint32_t));
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetOfTheRoom);

} // namespace
