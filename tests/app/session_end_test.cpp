// The session ending under the program: SIGTERM, SIGHUP and SIGINT, and the display going
// away, close the application and configuration windows as a close does, saving, and end the
// program; the saver and a preview end without saving. A dialog open at the time holds
// nothing up, and what it was about to change is not kept.
#include <csignal>
#include <string>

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

class SessionEnd : public AppTest, public ::testing::WithParamInterface<EndCase> {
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
class SessionEndInADialog : public SessionEnd {};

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

} // namespace
