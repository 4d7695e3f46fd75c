#include "tests/support/headless_fixture.h"

#include <utility>

#include "platform/api/startup.h"
#include "runtime/random.h"
#include "sim/runmode.h"

namespace {

// The generator of every test unless it supplies its own: the same values in every run, so
// that no test depends on the clock the program seeds it from.
uint64_t g_testRandState = 1;
int TestRand(void *) {
  g_testRandState = g_testRandState * 6364136223846793005ULL + 1442695040888963407ULL;
  // Shifting 64 bits right by 33 leaves 31, so the result fits an int and is never negative.
  return int(g_testRandState >> 33);
}

// The message the pump is dispatching now; a pump run inside a handler hides its caller's.
struct Dispatching {
  const MSG *msg;
  bool claimed;
};
Dispatching *g_dispatching = nullptr;

void Dispatch(const MSG &msg) {
  Dispatching now{&msg, false};
  Dispatching *outer = std::exchange(g_dispatching, &now);
  DispatchMessageA(&msg);
  g_dispatching = outer;
}

} // namespace

bool ClaimDispatchedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!g_dispatching || g_dispatching->claimed)
    return false;
  const MSG &m = *g_dispatching->msg;
  if (m.hwnd != hwnd || m.message != message || m.wParam != wParam || m.lParam != lParam)
    return false;
  g_dispatching->claimed = true;
  return true;
}

void HeadlessTest::SetUp() {
  screen_ = std::make_unique<backend::HeadlessBackend>();
  backend::SetBackend(screen_.get());
  platform::ResetState();
  g_testRandState = 1;
  crt::SetRandSource(&TestRand, nullptr);
  bConfigScreenSaverMode = bPreviewMode = bScreenSaverMode = false;
  hParent = nullptr;
  rPreviewRect = RECT{0, 0, 0, 0};
}

void HeadlessTest::TearDown() {
  platform::ResetState();
  crt::SetRandSource(nullptr, nullptr);
  bConfigScreenSaverMode = bPreviewMode = bScreenSaverMode = false;
  backend::SetBackend(nullptr);
  screen_.reset();
}

int HeadlessTest::Pump(int limit) {
  MSG msg;
  int count = 0;
  while (count < limit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT)
      break;
    Dispatch(msg);
    ++count;
  }
  return count;
}

void HeadlessTest::RunFor(uint32_t ms, int limit) {
  const uint32_t end = screen_->Now() + ms;
  MSG msg;
  for (int count = 0; count < limit && int32_t(screen_->Now() - end) < 0;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT)
        return;
      Dispatch(msg);
      ++count;
    } else {
      screen_->Advance(1);
    }
  }
}

bool HeadlessTest::PumpUntil(const std::function<bool()> &done, int limit) {
  MSG msg;
  for (int count = 0; count < limit; ++count) {
    if (done())
      return true;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) || msg.message == WM_QUIT)
      return done();
    Dispatch(msg);
  }
  return done();
}

ScriptedRand::ScriptedRand(std::vector<int> values, int fill)
    : values_(std::move(values)), fill_(fill) {
  crt::SetRandSource(&ScriptedRand::Next, this);
}

ScriptedRand::~ScriptedRand() {
  crt::SetRandSource(&TestRand, nullptr);
}

int ScriptedRand::Next(void *self) {
  auto *r = static_cast<ScriptedRand *>(self);
  // The count goes on rising past the last value, so Drawn includes the fills.
  size_t at = r->drawn_++;
  return at < r->values_.size() ? r->values_[at] : r->fill_;
}
