// The session ending under the program: a termination signal (logout, a closed terminal,
// Ctrl+C) or the display going away. Either ends the session as a logoff would: every
// top-level window hears WM_ENDSESSION, so a frame window closes and keeps what it keeps on a
// close, and then the message loop ends.
#pragma once

#include <chrono>

namespace platform {

// A save takes milliseconds; an end that has not come this long after the first signal is
// stuck, and the process ends by that signal, unsaved. Short enough to end before a session
// manager's usual grace runs out, long enough for a save to a slow disk.
inline constexpr std::chrono::milliseconds kSessionEndBound{5000};

// Turns SIGTERM, SIGHUP and SIGINT into that end of the session, taken between messages on
// the program's thread; and the loss of the display too. The first signal is the one that
// counts: later ones, alone or in bursts, ask for the same end. The process ends by the first
// signal `bound` after it, whatever holds the end up.
void WatchSessionEnd(std::chrono::milliseconds bound = kSessionEndBound);

// The termination signal that ended the session, or 0. The entry point ends the process by
// that signal once the program has closed, so its parent sees what the signal was.
int TerminationSignal();

// Ends the process by the signal: its default action, and no other termination signal in its
// place. Safe in a signal handler.
[[noreturn]] void EndProcessBySignal(int sig);

} // namespace platform
