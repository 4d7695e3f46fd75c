// Starting on an X server that has no other client. Such a server resets itself each time its
// last client leaves (or ends, if told to), and drops whoever connects meanwhile: a start that
// let go of the server between looking for it and opening it would then be refused, and Qt
// aborts. These tests depend on that: they keep no connection of their own, so that every run
// finds the server alone.
#include <gtest/gtest.h>

#include "tests/x11/child_run.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/scratch.h"
#include "tests/x11/xvfb_server.h"

namespace x11test {
namespace {

struct LoneServerCase {
  const char *name;
  bool endWithLastClient; // the server ends, rather than resets, once it has no client
  int starts;             // each on the server with no client left
  friend void PrintTo(const LoneServerCase &c, std::ostream *out) { *out << c.name; }
};

class LoneServer : public ::testing::TestWithParam<LoneServerCase> {};

TEST_P(LoneServer, EveryStartOpensTheDisplay) {
  const LoneServerCase &c = GetParam();
  Scratch scratch;
  ASSERT_TRUE(scratch.ok());
  std::string why;
  const std::unique_ptr<XvfbServer> server =
      XvfbServer::Start(&why, {.endWithLastClient = c.endWithLastClient});
  if (!server && XvfbServer::Program().empty())
    GTEST_SKIP() << why;
  ASSERT_TRUE(server) << why;
  // A preview of a window that does not exist opens the display, asks the server, beeps and
  // ends: a whole start and end, with nothing left connected.
  ChildCommand command;
  command.program = RAVELON_PROGRAM;
  command.args = {"/p", "1"};
  command.env = ProgramEnvironment(scratch, server->display());
  command.cwd = scratch.work();
  command.stderrPath = scratch.logs() + "/stderr";
  for (int start = 1; start <= c.starts; ++start) {
    ChildRun run(command);
    ASSERT_TRUE(run.started()) << run.error();
    ASSERT_TRUE(run.waitExit(kWaitMs)) << "start " << start << " did not end";
    ASSERT_TRUE(run.exited() && run.status() == 0)
        << "start " << start << " of " << c.starts << ": " << run.describe() << "\n"
        << ReadFile(scratch.logs() + "/stderr").value_or("");
  }
}

// A server that ends with its last client shows at once whether a start ever left it without
// one; a resetting server only now and then refuses the start that did (a few in thirty).
INSTANTIATE_TEST_SUITE_P(Servers, LoneServer,
                         ::testing::Values(LoneServerCase{"ending_with_its_last_client", true, 1},
                                           LoneServerCase{"resetting", false, 30}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
