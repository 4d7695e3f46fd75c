// What a client area of a given size shows around the room: black margins, a one-pixel white
// border and the two white fans. The room's inside holds the balls and is counted, not matched.
#pragma once

#include <string>

#include "tests/x11/x_client.h"

namespace x11test {

struct Room {
  int width = 0, height = 0; // of the client area
  int left = 0, top = 0, right = 0, bottom = 0;
  int leftFanDiam = 0, rightFanDiam = 0;
};

// The room for a client area of width by height, worked out from the sizes on their own.
Room RoomFor(int width, int height);

// The first pixel around the room whose colour differs from the expected one, described; empty
// when all match. The client area's top left is at (x, y) in the image.
std::string FrameMismatch(const Image &image, int x, int y, const Room &room);

// How many pixels inside the room are not black: the balls that show.
int LitInsideRoom(const Image &image, int x, int y, const Room &room);

// The same for an image that shows one part of the client area, such as one output of a screen
// whose client area spans several: the image's top left is (partX, partY) of the client area,
// and the image's pixels beyond the client area must be black.
std::string PartMismatch(const Image &image, int partX, int partY, const Room &room);
int LitInsidePart(const Image &image, int partX, int partY, const Room &room);

// How many pixels inside the room differ between two screenshots of the client area.
int ChangedInsideRoom(const Image &a, const Image &b, const Room &room);

} // namespace x11test
