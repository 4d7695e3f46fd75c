/*
 * Holds the help text as one raw string, printed exactly as it is laid out here.
 */
#include "saver/usage.h"

namespace saver {

// The text restates what other code decides, so change them together: exit codes 2 and 127 are set
// in saver/main.cpp, the options and their precedence in saver/request.cpp, the accepted id forms
// in saver/window_id.cpp. The extern declaration in the header gives this constant external
// linkage; without that include it would be private to this file.
const std::string_view kUsage =
    R"(Usage: ravelon-saver [--window-id ID] [other options, ignored]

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

Exit status: 2 when there is no usable window id (one line on standard error says why),
127 when ravelon cannot be run; otherwise that of ravelon.

  -h, --help         show this text and exit
)";

} // namespace saver
