// When an output's two buffers may be filled and committed. Nothing ever waits: a present
// while the compositor still holds both buffers, or before the last frame was shown, is kept
// and merged with the next; each buffer remembers what it missed, so that whichever is filled
// next is brought wholly up to date.
#pragma once

#include "platform/wintypes/windef.h"

namespace waylandbackend {

class FramePacing {
public:
  // What to do now, in this order: fill `fill` (-1: none) with the room's pixels of
  // `fillArea`; then attach and commit `commit` (-1: none), damaged in `commitDamage`, asking
  // for a frame callback. Areas are in the output's buffer pixels.
  struct Step {
    int fill = -1;
    RECT fillArea{0, 0, 0, 0};
    int commit = -1;
    RECT commitDamage{0, 0, 0, 0};
  };

  // Two new buffers of width by height, which hold nothing yet; no frame is on its way.
  void reset(int width, int height);
  // The room's pixels presented here changed.
  void damage(const RECT &area);
  // The compositor let the buffer go, or showed the last commit.
  void released(int buffer);
  void frameDone();

  // The next step, taken as done: the caller must do what it says.
  Step next();
  // Whether presented pixels wait for a buffer or a frame.
  bool deferred() const { return copyWanted_ || ready_ >= 0; }
  bool busy(int buffer) const { return busy_[buffer]; }

private:
  bool busy_[2] = {false, false};
  RECT stale_[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
  RECT damage_{0, 0, 0, 0};
  int ready_ = -1;          // filled, not yet committed
  bool copyWanted_ = false; // presented pixels that no buffer holds yet
  bool frameOut_ = false;   // a commit whose frame has not been shown
};

} // namespace waylandbackend
