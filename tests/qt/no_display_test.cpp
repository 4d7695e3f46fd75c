// Without a display the program ends with one clear line and an exit status, never with Qt's
// abort and a core dump. Each case runs a small program that starts the backend as ours does.
#include <gtest/gtest.h>

#include <string>

#include "child_process.h"
#include "qt_test_support.h"

namespace {

// What the X server's check says; a build without X11 says that instead, whatever the display.
#if RAVELON_HAVE_X11
#define X11_REASON(reason) reason
#else
#define X11_REASON(reason) "this build of Ravelon has no X11"
#endif

struct NoDisplayCase {
  const char *what;
  std::vector<std::string> args;
  std::vector<qttest::EnvChange> env;
  bool starts;
  const char *begins; // the first line: how it begins and how it ends
  const char *ends;
};

// Every case is stripped of displays and session hints first; these come on top.
const std::vector<qttest::EnvChange> kNoDisplays{
    {"DISPLAY", nullptr},         {"WAYLAND_DISPLAY", nullptr},
    {"WAYLAND_SOCKET", nullptr},  {"XDG_SESSION_TYPE", nullptr},
    {"QT_QPA_PLATFORM", nullptr}, {"XDG_RUNTIME_DIR", "/nonexistent-ravelon-runtime"},
    {"QT_SCALE_FACTOR", nullptr},
};

const NoDisplayCase kCases[] = {
    {"xcb without DISPLAY",
     {},
     {{"QT_QPA_PLATFORM", "xcb"}},
     false,
     "ravelon: cannot open a display (" X11_REASON("DISPLAY is not set") ")",
     ""},
    {"no platform named: Qt's default, X11",
     {},
     {},
     false,
     "ravelon: cannot open a display (" X11_REASON("DISPLAY is not set") ")",
     ""},
    {"an X server that is not there",
     {},
     {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":9731"}},
     false,
     "ravelon: cannot open a display (" X11_REASON("cannot connect to X server :9731") ")",
     ""},
    // Qt's own options on the command line are the program's words: neither the choice nor
    // Qt reads them, so only the environment names the platform and the display.
    {"-platform on the command line is not Qt's",
     {"/c", "-platform", "xcb"},
     {{"QT_QPA_PLATFORM", "offscreen"}},
     true,
     "",
     ""},
    {"-display and -platformpluginpath on the command line are not Qt's",
     {"x", "-display", ":9731", "-platformpluginpath", "/nonexistent"},
     {{"QT_QPA_PLATFORM", "xcb"}},
     false,
     "ravelon: cannot open a display (" X11_REASON("DISPLAY is not set") ")",
     ""},
    {"a platform that does not exist named on the command line",
     {"x", "-platform", "foo"},
     {{"QT_QPA_PLATFORM", "offscreen"}},
     true,
     "",
     ""},
    {"Wayland without a compositor",
     {},
     {{"QT_QPA_PLATFORM", "wayland"}},
     false,
     "ravelon: cannot open a display (",
     ")"},
    // A socket handed over that is not there: said so, and nothing else is tried on it.
    {"WAYLAND_SOCKET alone, naming no socket",
     {},
     {{"WAYLAND_SOCKET", "987"}},
     false,
     "ravelon: cannot open a display (WAYLAND_SOCKET names no open socket)",
     ""},
    {"WAYLAND_SOCKET that is not a number",
     {},
     {{"WAYLAND_SOCKET", "socket"}},
     false,
     "ravelon: cannot open a display (WAYLAND_SOCKET names no open socket)",
     ""},
    {"each of a list fails",
     {},
     {{"QT_QPA_PLATFORM", "wayland;xcb"}},
     false,
     "ravelon: cannot open a display (wayland: ",
     "; xcb: " X11_REASON("DISPLAY is not set") ")"},
    {"a platform Qt does not have",
     {},
     {{"QT_QPA_PLATFORM", "nosuchplatform"}},
     false,
     "ravelon: cannot open a display (the Qt platform plugin \"nosuchplatform\" is not "
     "installed)",
     ""},
    {"offscreen always works", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, true, "", ""},
    {"a list falls through to one that works",
     {},
     {{"QT_QPA_PLATFORM", "xcb;offscreen"}},
     true,
     "",
     ""},
};

TEST(NoDisplayTest, EndsWithOneLineAndAnExitStatus) {
  for (const NoDisplayCase &c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<qttest::EnvChange> env = kNoDisplays;
    for (const qttest::EnvChange &change : c.env) {
      std::erase_if(env,
                    [&](const qttest::EnvChange &e) { return std::string(e.name) == change.name; });
      env.push_back(change);
    }
    const qttest::ChildResult result = qttest::RunChild(RAVELON_QT_NODISPLAY, c.args, env);
    ASSERT_TRUE(result.exited) << "ended by a signal; output:\n" << result.output;
    EXPECT_FALSE(result.signalled);
    if (c.starts) {
      EXPECT_EQ(result.status, 0) << result.output;
      continue;
    }
    EXPECT_NE(result.status, 0);
    const std::string first = result.output.substr(0, result.output.find('\n'));
    const std::string begins = c.begins, ends = c.ends;
    if (ends.empty()) {
      EXPECT_EQ(first, begins) << result.output;
    } else {
      EXPECT_EQ(first.substr(0, begins.size()), begins) << result.output;
      ASSERT_GE(first.size(), begins.size() + ends.size()) << result.output;
      EXPECT_EQ(first.substr(first.size() - ends.size()), ends) << result.output;
    }
    // One line: nothing from Qt before or after it.
    EXPECT_EQ(result.output, first + "\n");
    EXPECT_EQ(result.output.find("core dumped"), std::string::npos);
  }
}

} // namespace
