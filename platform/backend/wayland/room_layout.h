// The full-screen saver's one room over every output: the bounding box of the outputs in device
// pixels, each output showing the part of the room it lies over.
#pragma once

#include <vector>

#include "platform/wintypes/windef.h"

namespace waylandbackend {

// An output as the compositor places it: its position and size in the compositor's logical
// space, and the integer scale its buffers are drawn at.
struct OutputPlace {
  int x = 0, y = 0;
  int width = 0, height = 0;
  int scale = 1;
};

struct RoomLayout {
  int width = 0; // device pixels
  int height = 0;
  std::vector<RECT> parts; // each output's part of the room, in the order of the places
};

// Logical positions are taken to device pixels at the largest scale of any output, so that
// outputs of one scale (the usual case) sit edge to edge in the room exactly as on the desk and
// every output shows its own pixels one to one; where scales differ, an output of a smaller
// scale keeps its place and its own pixel size, leaving room beside it that no output shows, as
// outputs of different sizes do anyway. An output without a size has an empty part.
RoomLayout LayOutRoom(const std::vector<OutputPlace> &outputs);

} // namespace waylandbackend
