// What the wrapper makes of its arguments and XSCREENSAVER_WINDOW.
#include <gtest/gtest.h>

#include <vector>

#include "saver/request.h"

namespace saver {
namespace {

// Feeds argument lists and an optional environment value to ReadRequest and checks which of three
// outcomes comes back: a window to run in, a call for the usage, or a refusal with a message. The
// rows of one table set out the precedence: help beats a window id, an option beats the
// environment, and the last option beats earlier ones. Each row runs through the same loop, which
// picks its checks from the row's `help` and `window` members.
constexpr std::optional<std::string_view> kUnset = std::nullopt;

struct RequestCase {
  const char *name;
  std::vector<std::string_view> args;
  // kUnset and "" are different inputs: the first is a variable that does not exist, the second
  // one that exists but is empty, and their refusals are worded differently.
  std::optional<std::string_view> environment;
  // The window to run in; nullopt for a refusal, or for the usage when `help` is set.
  std::optional<uint32_t> window;
  bool help = false;
  // For a refusal, a piece of its message.
  const char *says = "";
};

std::string Describe(const Request &request) {
  if (std::holds_alternative<ShowHelp>(request))
    return "help";
  if (std::holds_alternative<StartBackground>(request))
    return "start";
  if (std::holds_alternative<StopBackground>(request))
    return "stop";
  if (const auto *run = std::get_if<RunPreview>(&request))
    return "window " + std::to_string(run->window);
  return "refusal: " + std::get<Refusal>(request).message;
}

TEST(ReadRequest, FindsTheWindowIgnoresTheRestAndRefusesWithoutOne) {
  // In the "-geometry" row the following "-window-id" is swallowed as that option's value, so the
  // id is taken from "--window-id 7". In the "--display" row "--window-id=9" is swallowed the same
  // way, which leaves the environment's 0x12.
  const RequestCase cases[] = {
      {"hex from XScreenSaver", {}, "0x8001B8", 0x8001B8u},
      {"decimal from xsecurelock", {}, "8388024", 8388024u},
      {"-root ignored", {"-root"}, "0x12", 0x12u},
      {"--root ignored", {"--root"}, "0x12", 0x12u},
      {"unknown options ignored", {"-fps", "--no-fps", "-mono", "stray"}, "0x12", 0x12u},
      {"-window-id", {"-window-id", "0x34"}, kUnset, 0x34u},
      {"--window-id decimal", {"--window-id", "52"}, kUnset, 52u},
      {"--window-id=", {"--window-id=0x34"}, kUnset, 0x34u},
      {"-window-id=", {"-window-id=52"}, kUnset, 52u},
      {"among other options", {"-root", "--window-id", "0x34", "-fps"}, kUnset, 0x34u},
      {"the option wins over the environment", {"--window-id", "0x34"}, "0x12", 0x34u},
      {"the last option wins", {"--window-id", "1", "--window-id", "2"}, kUnset, 2u},
      {"an option's value is skipped", {"-geometry", "-window-id", "--window-id", "7"}, kUnset, 7u},
      {"--display's value is skipped", {"--display", "--window-id=9"}, "0x12", 0x12u},
      {"--help", {"--help"}, kUnset, std::nullopt, true},
      {"-h with an id", {"-h"}, "0x12", std::nullopt, true},
      {"-help after an id", {"--window-id", "5", "-help"}, kUnset, std::nullopt, true},
      {"nothing at all", {}, kUnset, std::nullopt, false, "XSCREENSAVER_WINDOW is not set"},
      {"only -root", {"-root"}, kUnset, std::nullopt, false, "no --window-id"},
      {"empty environment", {}, "", std::nullopt, false, "XSCREENSAVER_WINDOW '' is not"},
      {"zero", {}, "0", std::nullopt, false, "'0' is not a window id"},
      {"garbage", {}, "0x12zz", std::nullopt, false, "'0x12zz' is not a window id"},
      {"overflow", {}, "0x1FFFFFFFF", std::nullopt, false, "is not a window id"},
      {"signed option value", {"--window-id", "-5"}, kUnset, std::nullopt, false, "'-5'"},
      {"a bad option is not covered by a good environment",
       {"--window-id", "zz"},
       "0x12",
       std::nullopt,
       false,
       "--window-id 'zz' is not a window id"},
      {"option without its value",
       {"--window-id"},
       kUnset,
       std::nullopt,
       false,
       "--window-id needs a window id"},
      {"option without its value, environment set",
       {"-window-id"},
       "0x12",
       std::nullopt,
       false,
       "needs a window id"},
      {"empty =", {"--window-id="}, kUnset, std::nullopt, false, "--window-id '' is not"},
      {"a line break in the text stays on one line", {}, "1\n2", std::nullopt, false, "'1\\x0a2'"},
  };
  for (const RequestCase &c : cases) {
    SCOPED_TRACE(c.name);
    const Request request = ReadRequest(c.args, c.environment);
    // Help has to be tested first: its rows have no window either and would otherwise be checked
    // as refusals.
    if (c.help) {
      EXPECT_TRUE(std::holds_alternative<ShowHelp>(request)) << Describe(request);
    } else if (c.window) {
      const auto *run = std::get_if<RunPreview>(&request);
      // The pointer is null when another outcome came back, so the test must stop before using it.
      // ASSERT leaves the whole test, and the remaining rows are then not run.
      ASSERT_NE(run, nullptr) << Describe(request);
      EXPECT_EQ(run->window, *c.window);
    } else {
      const auto *refusal = std::get_if<Refusal>(&request);
      ASSERT_NE(refusal, nullptr) << Describe(request);
      EXPECT_TRUE(refusal->message.starts_with("ravelon-saver: ")) << refusal->message;
      // `says` is only a fragment, so the rest of the wording may change freely. The prefix and
      // the mention of --window-id are required of each refusal.
      EXPECT_NE(refusal->message.find(c.says), std::string::npos) << refusal->message;
      EXPECT_NE(refusal->message.find("--window-id"), std::string::npos)
          << "says how to pass an id: " << refusal->message;
      // Input quoted in a message must not break it into several lines: the line feed in "1\n2"
      // has to appear as the four characters \x0a.
      EXPECT_EQ(refusal->message.find('\n'), std::string::npos) << refusal->message;
    }
  }
}

TEST(ReadRequest, StartsOrStopsTheSaverInTheBackground) {
  struct BackgroundCase {
    const char *name;
    std::vector<std::string_view> args;
    std::optional<std::string_view> environment;
    const char *wanted; // Describe's text, or its start for a refusal
  };
  const BackgroundCase cases[] = {
      {"start", {"--wayland-start"}, kUnset, "start"},
      {"stop", {"--wayland-stop"}, kUnset, "stop"},
      {"one dash", {"-wayland-stop"}, kUnset, "stop"},
      {"over a window in the environment", {"--wayland-start"}, "0x12", "start"},
      {"over a window option", {"--window-id", "5", "--wayland-start"}, kUnset, "start"},
      {"help still wins", {"--wayland-start", "--help"}, kUnset, "help"},
      {"both", {"--wayland-start", "--wayland-stop"}, kUnset, "refusal: ravelon-saver: "},
      {"a value is not the option", {"--display", "--wayland-start"}, "0x12", "window 18"},
  };
  for (const BackgroundCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Describe(ReadRequest(c.args, c.environment)).starts_with(c.wanted))
        << Describe(ReadRequest(c.args, c.environment));
  }
}

} // namespace
} // namespace saver
