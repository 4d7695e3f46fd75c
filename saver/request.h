// What the host asked of the wrapper: read from its command line and XSCREENSAVER_WINDOW.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace saver {

struct ShowHelp {};
// --wayland-start and --wayland-stop: the saver in the background, for an idle daemon.
struct StartBackground {};
struct StopBackground {};
struct RunPreview {
  uint32_t window = 0;
};
// No usable window id; the message is the line for standard error, without the newline.
struct Refusal {
  std::string message;
};
using Request = std::variant<ShowHelp, StartBackground, StopBackground, RunPreview, Refusal>;

// `args` are the arguments after the program's name; `environmentId` is the value of
// XSCREENSAVER_WINDOW, or nullopt when it is not set.
//
// --help, -help or -h anywhere asks for the usage. Then --wayland-start or --wayland-stop (one
// dash or two) anywhere asks for the saver in the background, whatever window is named; both
// together are refused. An id on the command line (-window-id N,
// --window-id N, or either with =N) is the more specific and wins over the environment; when it
// is given but unusable, that is an error even if the environment holds a good id, so a host's
// mistake is reported rather than hidden. Every other argument is ignored: XScreenSaver passes
// -root and options of its own, and the values of its options that take one are skipped so that
// a value starting with '-' is not read as an option.
Request ReadRequest(std::span<const std::string_view> args,
                    std::optional<std::string_view> environmentId);

} // namespace saver
