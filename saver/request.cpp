#include "saver/request.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "saver/window_id.h"

namespace saver {
namespace {

constexpr std::string_view kIdOption = "window-id";
constexpr std::string_view kStartOption = "wayland-start";
constexpr std::string_view kStopOption = "wayland-stop";
constexpr std::string_view kHowToPass =
    "give a nonzero id, hex 0x... or decimal, in XSCREENSAVER_WINDOW or after --window-id";

// Options of XScreenSaver's hacks and of X programs in general that take the next argument as
// their value; we use none of them.
constexpr std::array<std::string_view, 10> kOptionsWithValue = {
    "display", "visual", "geometry",   "xrm", "name",
    "title",   "bg",     "background", "fg",  "foreground"};

// The text shown between quotes in a message: a host's bytes could hold a line break or anything
// else, and the message must stay one readable line.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out = "'";
  for (const unsigned char c : text.substr(0, kShown)) {
    if (c >= 0x20 && c < 0x7f && c != '\'' && c != '\\') {
      out += char(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  if (text.size() > kShown)
    out += "...";
  return out + "'";
}

Refusal NotAnId(std::string_view where, std::string_view text) {
  return {"ravelon-saver: " + std::string(where) + " " + Quoted(text) + " is not a window id (" +
          std::string(kHowToPass) + ")"};
}

// The option's name without its one or two leading dashes, or empty for an argument that is
// not an option.
std::string_view OptionName(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-')
    return {};
  arg.remove_prefix(arg[1] == '-' ? 2 : 1);
  return arg;
}

} // namespace

Request ReadRequest(std::span<const std::string_view> args,
                    std::optional<std::string_view> environmentId) {
  std::optional<std::string_view> optionId;
  bool optionIdMissing = false;
  bool start = false, stop = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = OptionName(args[i]);
    if (name == "help" || name == "h")
      return ShowHelp{};
    if (name == kStartOption) {
      start = true;
    } else if (name == kStopOption) {
      stop = true;
    } else if (name == kIdOption) {
      optionIdMissing = i + 1 == args.size();
      if (!optionIdMissing)
        optionId = args[++i];
    } else if (name.starts_with(kIdOption) && name.size() > kIdOption.size() &&
               name[kIdOption.size()] == '=') {
      optionIdMissing = false;
      optionId = name.substr(kIdOption.size() + 1);
    } else if (std::find(kOptionsWithValue.begin(), kOptionsWithValue.end(), name) !=
               kOptionsWithValue.end()) {
      ++i;
    }
  }

  if (start && stop)
    return Refusal{"ravelon-saver: --wayland-start and --wayland-stop ask for opposite things: "
                   "give one"};
  if (start)
    return StartBackground{};
  if (stop)
    return StopBackground{};
  if (optionIdMissing)
    return Refusal{"ravelon-saver: --window-id needs a window id after it (" +
                   std::string(kHowToPass) + ")"};
  if (optionId) {
    if (const std::optional<uint32_t> id = ParseWindowId(*optionId))
      return RunPreview{*id};
    return NotAnId("--window-id", *optionId);
  }
  if (environmentId) {
    if (const std::optional<uint32_t> id = ParseWindowId(*environmentId))
      return RunPreview{*id};
    return NotAnId("XSCREENSAVER_WINDOW", *environmentId);
  }
  return Refusal{"ravelon-saver: no window to draw in: XSCREENSAVER_WINDOW is not set and no "
                 "--window-id was given (" +
                 std::string(kHowToPass) + ")"};
}

} // namespace saver
