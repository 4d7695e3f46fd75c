// One motion step of 10000 balls, reported per ball: on a count where no fan redraws, and on
// a count where both fans redraw after every ball.
#include <benchmark/benchmark.h>

#include "app/cmainwindow.h"
#include "platform/api/startup.h"
#include "platform/api/windows.h"
#include "platform/backend/headless/headless_backend.h"
#include "runtime/random.h"

namespace {

constexpr int kBalls = 10000;
constexpr int kWarmUpSteps = 3000;

// The main window on the in-memory backend with a 1920 x 1080 room full of moving balls.
class Room {
public:
  Room() {
    backend::SetBackend(&screen_);
    platform::ResetState();
    screen_.SetScreen(1920, 1080, 1920, 1080);
    w_ = new CMainWindow("/nonexistent/dir/Ravelon.ini");
    w_->iLeft = 5;
    w_->iTop = 5;
    w_->iRight = 1910;
    w_->iBottom = 1065;
    w_->iLeftFanXpos = 275;
    w_->iRightFanYpos = 910;
    w_->iLeftFanOn = w_->iRightFanOn = 1;
    w_->iLeftFanBlowRangeFwd = w_->iLeftFanBlowRangeRev = 5;
    w_->iRightFanBlowRangeFwd = w_->iRightFanBlowRangeRev = 5;
    w_->fGravity = 9.81f;
    w_->dwAutoChangeTime = 0;
    w_->iNumBalls = kBalls;
    crt::srand(1);
    for (int i = 0; i < kBalls; i++) {
      Obj_Struct &o = w_->sObj[i];
      o.fXpos = float(5 + crt::rand() % 1906);
      o.fYpos = float(5 + crt::rand() % 1061);
      o.fXvect = float(crt::rand() % 401 - 200);
      o.fYvect = float(crt::rand() % 401 - 200);
    }
    // Let the room settle as it runs: the fans redraw on their counts and most balls come to
    // rest on the floor or ride the airflow.
    w_->bStop = true;
    for (int step = 0; step < kWarmUpSteps; step++)
      w_->OnMoveObj();
    w_->bStop = false;
  }
  ~Room() {
    platform::ResetState(); // destroys the window, which deletes itself
    backend::SetBackend(nullptr);
  }
  CMainWindow &w() { return *w_; }

private:
  backend::HeadlessBackend screen_;
  CMainWindow *w_ = nullptr;
};

void ReportPerBall(benchmark::State &state) {
  const double balls = double(state.iterations()) * kBalls;
  state.SetItemsProcessed(int64_t(balls));
  state.counters["per_ball"] =
      benchmark::Counter(balls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunSteps(benchmark::State &state, int iIteration) {
  Room room;
  CMainWindow &w = room.w();
  for (auto _ : state) {
    w.iIteration = iIteration;
    w.OnMoveObj();
    benchmark::DoNotOptimize(w.sObj);
  }
  ReportPerBall(state);
}

// Count 1: no fan redraws (the steady case, 98.9% of all steps).
void BM_Step10000Balls(benchmark::State &state) {
  RunSteps(state, 1);
}
BENCHMARK(BM_Step10000Balls)->Unit(benchmark::kMicrosecond);

// Count 0: both fans draw a new airflow after every ball.
void BM_Step10000BallsRedrawBothFans(benchmark::State &state) {
  RunSteps(state, 0);
}
BENCHMARK(BM_Step10000BallsRedrawBothFans)->Unit(benchmark::kMicrosecond);

} // namespace
