// A connection to the X server of our own, for the surfaces' puts and the round trips that tell
// when the server has read them. Its replies are read on the thread that waits for them; on
// Qt's connection they would be read by Qt's event-reader thread and handed over, a wake-up of
// another thread twice a frame that every so often costs a frame's time over.
//
// The windows are Qt's, made on Qt's connection: a put names one by its id. Requests of two
// connections keep no order between them, so a put may reach a window Qt's request has not
// made yet (the server refuses it, and its error is dropped here) or an earlier size; Qt hears
// of the window's exposure only after the server has made and mapped it, and the repaint that
// follows puts again.
#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace qtbackend {

// The connection, opened at the first call to the display Qt is on; null when it cannot be had
// or is not to the same server as Qt's.
xcb_connection_t *PresentConnection();

// The error of the connection, 0 while it is sound or before it was opened.
int PresentConnectionError();

// Asks the server to answer once it has carried out every request so far, without waiting.
void RequestPresentSync();

// Returns once the server has answered the last request for an answer (at once if there is
// none pending), dropping the errors of puts to windows that are gone.
void AwaitPresentSync();

} // namespace qtbackend
