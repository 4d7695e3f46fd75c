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

// A 1920 x 1080 pop-up on the in-memory backend, for the length of one benchmark.
class Surface {
public:
  Surface() {
    backend::SetBackend(&screen_);
    platform::ResetState();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &CALLBACK_Plain;
    wc.lpszClassName = "BenchWindow";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, "BenchWindow", "", WS_POPUP, 0, 0, 1920, 1080, nullptr, nullptr,
                            nullptr, nullptr);
    dc_ = GetDC(hwnd_);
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

void BM_FillRect1920x1080(benchmark::State &state) {
  Surface s;
  HBRUSH black = CreateSolidBrush(0);
  RECT all = {0, 0, 1920, 1080};
  for (auto _ : state) {
    FillRect(s.dc(), &all, black);
    benchmark::ClobberMemory();
  }
  DeleteObject(black);
  state.SetBytesProcessed(int64_t(state.iterations()) * 1920 * 1080 * 4);
}
BENCHMARK(BM_FillRect1920x1080);

void BM_FillRectColour1920x1080(benchmark::State &state) {
  Surface s;
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  HBRUSH orange = CreateSolidBrush(RGB(255, 128, 0));
  RECT all = {0, 0, 1920, 1080};
  for (auto _ : state) {
    FillRect(s.dc(), &all, orange);
    benchmark::ClobberMemory();
  }
  DeleteObject(white);
  DeleteObject(orange);
  state.SetBytesProcessed(int64_t(state.iterations()) * 1920 * 1080 * 4);
}
BENCHMARK(BM_FillRectColour1920x1080);

void BM_Memset1920x1080(benchmark::State &state) {
  std::vector<uint32_t> pixels(1920 * 1080);
  for (auto _ : state) {
    std::memset(pixels.data(), 0, pixels.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1920 * 1080 * 4);
}
BENCHMARK(BM_Memset1920x1080);

// Balls drawn after the room was cleared: every pixel lands in an area already changed.
void BM_SetPixelV(benchmark::State &state) {
  Surface s;
  HBRUSH black = CreateSolidBrush(0);
  RECT all = {0, 0, 1920, 1080};
  FillRect(s.dc(), &all, black);
  DeleteObject(black);
  int x = 0, y = 0;
  for (auto _ : state) {
    SetPixelV(s.dc(), x, y, RGB(255, 255, 255));
    if ((x += 7) >= 1920)
      x -= 1920;
    if ((y += 3) >= 1080)
      y -= 1080;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetPixelV);

// Pixels on a fresh surface, each one growing the changed area.
void BM_SetPixelVSpreading(benchmark::State &state) {
  Surface s;
  int x = 0, y = 0;
  for (auto _ : state) {
    SetPixelV(s.dc(), x, y, RGB(255, 255, 255));
    if ((x += 7) >= 1920)
      x -= 1920;
    if ((y += 3) >= 1080)
      y -= 1080;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetPixelVSpreading);

} // namespace
