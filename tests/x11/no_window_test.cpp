// Start-ups that end at once without a window: the password request, and a preview whose host
// is missing or names no window. No window is mapped, and no file is written.
#include <string>

#include "tests/x11/ravelon_on_x.h"

namespace x11test {
namespace {

// An id that no window has on a fresh server: the server's own are far below it and the
// clients' start above it.
constexpr char kDeadId[] = "1234567";

struct EndCase {
  const char *name;
  std::vector<std::string> args;
  friend void PrintTo(const EndCase &c, std::ostream *out) { *out << c.name; }
};

class EndsAtOnce : public RavelonOnX, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndsAtOnce, WithoutAWindowOrAFile) {
  ASSERT_FALSE(x_->exists(xcb_window_t(std::stoul(kDeadId)))) << "the dead id names a window";
  const std::vector<xcb_window_t> before = x_->children(x_->root());
  x_->watchRoot();
  auto run = Launch(GetParam().args);
  ASSERT_TRUE(run->waitExit(kWaitMs)) << "the program did not end" << Output();
  EXPECT_TRUE(run->exited()) << run->describe() << Output();
  EXPECT_EQ(run->status(), 0) << Output();
  EXPECT_EQ(x_->mappedOnRoot(), std::vector<xcb_window_t>{}) << "a window was shown";
  EXPECT_EQ(x_->children(x_->root()), before);
  EXPECT_EQ(FilesUnder(scratch_.work()), std::set<std::string>{});
  EXPECT_EQ(FilesUnder(scratch_.config()), std::set<std::string>{});
  EXPECT_EQ(FilesUnder(scratch_.home()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Switches, EndsAtOnce,
    ::testing::Values(EndCase{"Password", {"/a"}}, EndCase{"PasswordColonForm", {"/a:1234"}},
                      EndCase{"PreviewOfADeadId", {"/p", kDeadId}},
                      EndCase{"PreviewColonFormOfADeadId", {std::string("/p:") + kDeadId}},
                      EndCase{"PreviewLOfADeadId", {"/l", kDeadId}},
                      EndCase{"PreviewWithoutANumber", {"/p"}},
                      EndCase{"PreviewOfText", {"/p", "host"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
