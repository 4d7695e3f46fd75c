#include "platform/backend/wayland/frame_pacing.h"

#include "platform/backend/wayland/rects.h"

namespace waylandbackend {
namespace {

long long Area(const RECT &r) {
  return IsEmpty(r) ? 0 : static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

} // namespace

void FramePacing::reset(int width, int height) {
  const RECT whole{0, 0, width, height};
  *this = FramePacing();
  stale_[0] = stale_[1] = whole;
  damage_ = whole;
  copyWanted_ = true;
}

void FramePacing::damage(const RECT &area) {
  if (IsEmpty(area))
    return;
  stale_[0] = Union(stale_[0], area);
  stale_[1] = Union(stale_[1], area);
  damage_ = Union(damage_, area);
  copyWanted_ = true;
}

void FramePacing::released(int buffer) {
  if (buffer == 0 || buffer == 1)
    busy_[buffer] = false;
}

void FramePacing::frameDone() {
  frameOut_ = false;
}

FramePacing::Step FramePacing::next() {
  Step step;
  if (copyWanted_) {
    // The free buffer that missed least: usually the one shown last, once let go.
    int best = -1;
    for (int i = 0; i < 2; ++i)
      if (!busy_[i] && (best < 0 || Area(stale_[i]) < Area(stale_[best])))
        best = i;
    if (best >= 0) {
      step.fill = best;
      step.fillArea = stale_[best];
      stale_[best] = RECT{0, 0, 0, 0};
      ready_ = best;
      copyWanted_ = false;
    }
  }
  if (ready_ >= 0 && !frameOut_) {
    step.commit = ready_;
    step.commitDamage = damage_;
    busy_[ready_] = true;
    frameOut_ = true;
    ready_ = -1;
    damage_ = RECT{0, 0, 0, 0};
  }
  return step;
}

} // namespace waylandbackend
