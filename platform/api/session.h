// How the queue learns that the session ends. Nothing outside platform/api includes this.
#pragma once

namespace platform::detail {

// Ends the session when a termination signal asked for it since the last look: the top-level
// windows get WM_ENDSESSION and the quit message is posted. True when it did.
bool EndSessionIfAsked();

// The descriptor that a termination signal makes readable, for the backend's wait; -1 when
// nothing watches the signals.
int SessionEndDescriptor();

// Gives the termination signals back their default action and forgets any request.
void ForgetSessionEnd();

} // namespace platform::detail
