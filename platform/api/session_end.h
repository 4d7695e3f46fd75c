// The session ending under the program: a termination signal (logout, a closed terminal,
// Ctrl+C) or the display going away. Either ends the session as a logoff would: every
// top-level window hears WM_ENDSESSION, so a frame window closes and keeps what it keeps on a
// close, and then the message loop ends.
#pragma once

namespace platform {

// Turns SIGTERM, SIGHUP and SIGINT into that end of the session, taken between messages on
// the program's thread; and the loss of the display too. A second signal while the first is
// still waiting ends the program at once, as the signal's default would.
void WatchSessionEnd();

// The termination signal that ended the session, or 0. The entry point ends the process by
// that signal once the program has closed, so its parent sees what the signal was.
int TerminationSignal();

} // namespace platform
