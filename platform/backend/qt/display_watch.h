// The X server going away (or dropping us, as xkill does): Qt would print its own line and
// exit from inside its event handling. We hear of it first, at Qt's warning or before a turn
// of its loop, tell our layer (which closes what must close, saving what a close saves), and
// end the process with one line of our own, touching the dead connection no more.
#pragma once

namespace qtbackend {

// Listens to Qt's messages for its report that the connection broke.
void WatchDisplayConnection();

// Looks at the connection before Qt does; ends the process when it has broken.
void CheckDisplayConnection();

} // namespace qtbackend
