// A headless weston of the test's own, for what a Wayland desktop shows: its socket in the
// scratch's runtime directory, an output of a chosen size, and screenshots of that output.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/x11/child_run.h"
#include "tests/x11/scratch.h"
#include "tests/x11/x_client.h"

namespace x11test {

class WestonServer {
public:
  static bool Installed();
  // Starts weston with an output of width by height and waits for its socket; null with the
  // reason in *why.
  static std::unique_ptr<WestonServer> Start(const Scratch &scratch, int width, int height,
                                             std::string *why);

  // The socket's name, for WAYLAND_DISPLAY.
  static const char *Socket();

  // The output's pixels as weston-screenshooter writes them, taken in a folder of its own under
  // the scratch; nullopt when no screenshot came.
  std::optional<Image> Screenshot();

private:
  WestonServer(const Scratch &scratch, std::unique_ptr<ChildRun> run)
      : scratch_(scratch), run_(std::move(run)) {}
  const Scratch &scratch_;
  std::unique_ptr<ChildRun> run_;
};

} // namespace x11test
