// The session ending under the program: SIGTERM, SIGHUP and SIGINT, and the display going
// away, close the application and configuration windows as a close does, saving, and end the
// program; the saver and a preview end without saving. A dialog open at the time holds
// nothing up, and what it was about to change is not kept. Signals that follow the first ask
// for the same end; an end that never comes is ended by the deadline, by the first signal.
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/api/session_end.h"
#include "platform/backend/backend.h"
#include "res/commandids.h"
#include "res/dialogids.h"
#include "tests/app/app_fixture.h"

namespace {

constexpr int kDisplayLost = 0; // the way "signal" of a lost display

struct EndCase {
  const char *name;
  RunMode mode;
  int signal;  // the termination signal, or kDisplayLost
  bool closes; // the window closes (a preview's child just ends with the program)
  bool saves;
  friend void PrintTo(const EndCase &c, std::ostream *out) { *out << c.name; }
};

class WatchedSessionEnd : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    platform::WatchSessionEnd();
  }
  void TearDown() override {
    backend::SetBackend(&screen()); // the display's loss leaves another backend in its place
    AppTest::TearDown();
  }

  static void End(int signal) {
    if (signal == kDisplayLost)
      backend::ReportDisplayLost();
    else
      std::raise(signal);
  }
};

class SessionEnd : public WatchedSessionEnd, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SessionEnd, ClosesSavingWhereACloseSavesAndEndsTheProgram) {
  const EndCase &c = GetParam();
  KeptMainWindow *w = MakeKept(c.mode);
  HWND h = w->m_hWnd;
  RunFor(400); // running
  ChangeThreeSettings(w);

  End(c.signal);
  EXPECT_TRUE(PumpToQuit()) << "the program did not end";
  EXPECT_EQ(w->bGone, c.closes);
  EXPECT_EQ(IsWindow(h) != FALSE, !c.closes);
  EXPECT_EQ(platform::TerminationSignal(), c.signal);
  if (c.saves)
    EXPECT_EQ(SettingsBytes(), kChangedFile);
  else
    EXPECT_EQ(SettingsBytes(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SessionEnd,
    ::testing::Values(
        EndCase{"ApplicationSigterm", RunMode::Application, SIGTERM, true, true},
        EndCase{"ApplicationSighup", RunMode::Application, SIGHUP, true, true},
        EndCase{"ApplicationSigint", RunMode::Application, SIGINT, true, true},
        EndCase{"ApplicationDisplayLost", RunMode::Application, kDisplayLost, true, true},
        EndCase{"ConfigurationSigterm", RunMode::Configuration, SIGTERM, true, true},
        EndCase{"ConfigurationSighup", RunMode::Configuration, SIGHUP, true, true},
        EndCase{"ConfigurationSigint", RunMode::Configuration, SIGINT, true, true},
        EndCase{"ConfigurationDisplayLost", RunMode::Configuration, kDisplayLost, true, true},
        EndCase{"SaverSigterm", RunMode::Saver, SIGTERM, true, false},
        EndCase{"SaverDisplayLost", RunMode::Saver, kDisplayLost, true, false},
        EndCase{"PreviewSigterm", RunMode::Preview, SIGTERM, false, false},
        EndCase{"PreviewDisplayLost", RunMode::Preview, kDisplayLost, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A dialog open when the signal comes: the window still closes and saves what it held, and
// the program ends; the number typed and never confirmed is not among it.
class SessionEndInADialog : public WatchedSessionEnd {};

TEST_F(SessionEndInADialog, ClosesSavingWhatTheWindowHeldAndEnds) {
  KeptMainWindow *w = MakeKept(RunMode::Application);
  RunFor(400);
  ChangeThreeSettings(w);
  bool shown = false;
  screen().ScriptDialog([&](HWND dialog) {
    shown = true;
    screen().TypeText(dialog, IDC_NUMBER, "77");
    std::raise(SIGTERM);
  });
  screen().PickMenu(w->m_hWnd, ID_DELAY);
  EXPECT_TRUE(PumpToQuit()) << "the program did not end";
  EXPECT_TRUE(shown) << "no dialog came up";
  EXPECT_TRUE(w->bGone);
  EXPECT_EQ(SettingsBytes(), kChangedFile);
}

// Several signals before the loop comes round to the first: the same end, once, saving; the
// program is ended by the first.
struct BurstCase {
  const char *name;
  std::vector<int> signals;
  bool inADialog;
  friend void PrintTo(const BurstCase &c, std::ostream *out) { *out << c.name; }
};

class SessionEndAtSeveralSignals : public WatchedSessionEnd,
                                   public ::testing::WithParamInterface<BurstCase> {
public:
  static void RaiseAll(const std::vector<int> &signals) {
    for (int sig : signals)
      std::raise(sig);
  }
};

TEST_P(SessionEndAtSeveralSignals, EndsOnceSavingByTheFirst) {
  const BurstCase &c = GetParam();
  KeptMainWindow *w = MakeKept(RunMode::Application);
  RunFor(400);
  ChangeThreeSettings(w);
  if (c.inADialog) {
    screen().ScriptDialog([&](HWND dialog) {
      screen().TypeText(dialog, IDC_NUMBER, "77");
      RaiseAll(c.signals);
    });
    screen().PickMenu(w->m_hWnd, ID_DELAY);
  } else {
    RaiseAll(c.signals);
  }
  EXPECT_TRUE(PumpToQuit()) << "the program did not end";
  EXPECT_TRUE(w->bGone);
  EXPECT_EQ(platform::TerminationSignal(), c.signals.front());
  EXPECT_EQ(SettingsBytes(), kChangedFile);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, SessionEndAtSeveralSignals,
    ::testing::Values(BurstCase{"TermThenHup", {SIGTERM, SIGHUP}, false},
                      BurstCase{"IntTwice", {SIGINT, SIGINT}, false},
                      BurstCase{"TermTwiceInADialog", {SIGTERM, SIGTERM}, true},
                      BurstCase{"BurstInADialog",
                                {SIGHUP, SIGTERM, SIGINT, SIGHUP, SIGTERM, SIGINT, SIGTERM},
                                true}),
    [](const auto &info) { return std::string(info.param.name); });

// An end that never comes: the process ends by the first signal at the deadline, not before
// and not by the signals after it.
constexpr std::chrono::milliseconds kShortBound{300};

enum class Stuck { NeverTaken, InTheEnd };

struct StuckCase {
  const char *name;
  Stuck where;
  friend void PrintTo(const StuckCase &c, std::ostream *out) { *out << c.name; }
};

LRESULT StuckAtTheEnd(HWND h, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_ENDSESSION)
    for (;;)
      pause(); // a save that never returns
  return DefWindowProcA(h, message, wp, lp);
}

class StuckSessionEnd : public WatchedSessionEnd,
                        public ::testing::WithParamInterface<StuckCase> {};

// Should the deadline never fire, the stuck child still ends, by a status the test refuses.
constexpr std::chrono::seconds kChildGivesUp{20};
constexpr int kGaveUpStatus = 99;

void StickAfterTheSignals(Stuck where) {
  std::thread([] {
    std::this_thread::sleep_for(kChildGivesUp);
    _exit(kGaveUpStatus);
  }).detach();
  platform::WatchSessionEnd(kShortBound);
  if (where == Stuck::InTheEnd) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &StuckAtTheEnd;
    wc.lpszClassName = "StuckAtTheEnd";
    RegisterClassA(&wc);
    CreateWindowExA(0, "StuckAtTheEnd", "stuck", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                    nullptr, nullptr, nullptr);
  }
  std::raise(SIGTERM);
  std::raise(SIGHUP);
  std::raise(SIGINT);
  if (where == Stuck::InTheEnd) {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0))
      DispatchMessageA(&msg);
  }
  for (;;)
    pause(); // the loop is busy elsewhere for ever
}

TEST_P(StuckSessionEnd, EndsByTheFirstSignalAtTheDeadline) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EXIT(StickAfterTheSignals(GetParam().where), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_GE(std::chrono::steady_clock::now() - start, kShortBound)
      << "ended before the deadline: by a later signal";
}

INSTANTIATE_TEST_SUITE_P(Ends, StuckSessionEnd,
                         ::testing::Values(StuckCase{"NeverTaken", Stuck::NeverTaken},
                                           StuckCase{"InTheEnd", Stuck::InTheEnd}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
