#include "saver/usage.h"

namespace saver {

const std::string_view kUsage =
    R"(Usage: ravelon-saver [--window-id ID] [other options, ignored]
       ravelon-saver --wayland-start | --wayland-stop

Runs Ravelon as a screen saver inside a window that a screen-saver host made for it
(XScreenSaver, xsecurelock, or XScreenSaver's settings preview).

The window comes from, in this order:
  -window-id ID, --window-id ID, --window-id=ID
                     given on the command line; the more specific, so it wins
  XSCREENSAVER_WINDOW
                     the environment variable the hosts set
ID is the X11 window id, hexadecimal with a 0x prefix (0x8001B8, as XScreenSaver writes it) or
decimal (8388024, as xsecurelock writes it); the whole text must be the number, nonzero.

-root, --root and every other option are ignored, as are the values of the X options that take
one (-display, -visual, -geometry, -xrm, ...): Ravelon always draws in the given window, never
on the root window.

With a usable id it runs the ravelon program installed beside it as
  ravelon /p <decimal id>
which fills the window and ends when the window goes away or on SIGTERM.

For an idle daemon on Wayland (swayidle), which runs a command at its timeout and another when
the user is back:
  --wayland-start    starts `ravelon /s` in the background and returns at once; its process
                     is kept in $XDG_RUNTIME_DIR/ravelon-saver.pid, and while that saver runs
                     no second one is started
  --wayland-stop     ends that saver, if it still runs, and returns once it has gone; a
                     process the file names that is not that saver is left alone
For example:
  swayidle -w timeout 300 'ravelon-saver --wayland-start' \
              resume 'ravelon-saver --wayland-stop'

Exit status: 2 when there is no usable window id (one line on standard error says why),
127 when ravelon cannot be run, 1 when the saver's file in $XDG_RUNTIME_DIR cannot be used;
otherwise that of ravelon (0 for --wayland-start and --wayland-stop).

  -h, --help         show this text and exit
)";

} // namespace saver
