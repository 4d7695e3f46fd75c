// Laying out 10000 balls in each starting pattern, per ball. Selectors 0 to 28 come from the
// generator's pattern draw; 29, the default ring, from a full-screen saver's clock at second 58.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/cmainwindow.h"
#include "platform/api/startup.h"
#include "platform/backend/headless/headless_backend.h"
#include "runtime/random.h"
#include "sim/runmode.h"

namespace {

constexpr int kBalls = 10000;

// The pattern's selector as the first draw, then a cheap sequence of 31-bit values.
struct BenchRand {
  int iSelector = -1;
  uint32_t uState = 12345;
};

int NextBenchRand(void *context) {
  auto *r = static_cast<BenchRand *>(context);
  if (r->iSelector >= 0) {
    const int iSelector = r->iSelector;
    r->iSelector = -1;
    return iSelector;
  }
  r->uState = r->uState * 1103515245u + 12345u;
  return int(r->uState >> 1);
}

void BM_Layout10000(benchmark::State &state) {
  const int iPattern = int(state.range(0));
  backend::HeadlessBackend screen;
  backend::SetBackend(&screen);
  platform::ResetState();
  auto *w = new CMainWindow("/nonexistent/dir/Ravelon.ini"); // freed when destroyed
  w->LayoutRoom(1920, 1080);
  w->iNumBalls = kBalls;
  w->iColour = 7;
  if (iPattern == 29) {
    SYSTEMTIME st{};
    st.wSecond = 58;
    screen.SetLocalTime(st);
    bScreenSaverMode = true;
  }
  BenchRand rand;
  crt::SetRandSource(&NextBenchRand, &rand);

  for (auto _ : state) {
    rand.iSelector = iPattern == 29 ? 0 : iPattern;
    w->LoadInitialObj();
    benchmark::DoNotOptimize(w->sObj);
    benchmark::ClobberMemory();
  }

  crt::SetRandSource(nullptr, nullptr);
  bScreenSaverMode = false;
  platform::ResetState();
  backend::SetBackend(nullptr);
  state.SetItemsProcessed(int64_t(state.iterations()) * kBalls);
  state.counters["per_ball"] = benchmark::Counter(
      kBalls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Layout10000)->DenseRange(0, 29)->Unit(benchmark::kMicrosecond);

} // namespace
