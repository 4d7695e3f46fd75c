// Drawing on a window surface: a whole-surface fill against memset of the same bytes, and
// single pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/api/startup.h"
#include "platform/api/windows.h"
#include "platform/backend/headless/headless_backend.h"

namespace {

LRESULT CALLBACK_Plain(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProcA(h, m, w, l);
}

constexpr int kWidth = 1920, kHeight = 1080;

// A 1920 x 1080 pop-up on the in-memory backend, for the length of one benchmark. The screen is
// made that large: a window is held to the screen, and a smaller one would draw less.
class Surface {
public:
  Surface() {
    backend::SetBackend(&screen_);
    platform::ResetState();
    screen_.SetScreen(kWidth, kHeight, kWidth, kHeight);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &CALLBACK_Plain;
    wc.lpszClassName = "BenchWindow";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, "BenchWindow", "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                            nullptr, nullptr);
    dc_ = GetDC(hwnd_);
  }
  // The size the window's surface really has, reported beside the figure and checked.
  void report(benchmark::State &state) const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    state.counters["drawn_width"] = client.right - client.left;
    state.counters["drawn_height"] = client.bottom - client.top;
  }
  ~Surface() {
    ReleaseDC(hwnd_, dc_);
    platform::ResetState();
    backend::SetBackend(nullptr);
  }
  HDC dc() const { return dc_; }

private:
  backend::HeadlessBackend screen_;
  HWND hwnd_ = nullptr;
  HDC dc_ = nullptr;
};

// The whole surface filled in one colour: black (the background, whose bytes are all equal) or
// orange.
void BM_FillRect1920x1080(benchmark::State &state) {
  Surface s;
  HBRUSH brush = CreateSolidBrush(state.range(0) ? RGB(255, 128, 0) : RGB(0, 0, 0));
  RECT all = {0, 0, kWidth, kHeight};
  for (auto _ : state) {
    FillRect(s.dc(), &all, brush);
    benchmark::ClobberMemory();
  }
  DeleteObject(brush);
  s.report(state);
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_FillRect1920x1080)->ArgName("orange")->Arg(0)->Arg(1);

void BM_Memset1920x1080(benchmark::State &state) {
  std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
  for (auto _ : state) {
    std::memset(pixels.data(), 0, pixels.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_Memset1920x1080);

// Single pixels spread over the surface: after the surface was cleared (as balls are drawn
// after the room, every pixel in an area already changed), or on a fresh surface where the
// first pixels grow the changed area.
void BM_SetPixelV(benchmark::State &state) {
  Surface s;
  if (state.range(0)) {
    HBRUSH black = CreateSolidBrush(0);
    RECT all = {0, 0, kWidth, kHeight};
    FillRect(s.dc(), &all, black);
    DeleteObject(black);
  }
  int x = 0, y = 0;
  for (auto _ : state) {
    SetPixelV(s.dc(), x, y, RGB(255, 255, 255));
    if ((x += 7) >= kWidth)
      x -= kWidth;
    if ((y += 3) >= kHeight)
      y -= kHeight;
  }
  s.report(state);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetPixelV)->ArgName("cleared")->Arg(1)->Arg(0);

} // namespace
