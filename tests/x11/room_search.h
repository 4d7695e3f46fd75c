// Finds the room in a picture of the whole screen, where the test does not know the client
// area's place or size: from the room's top left corner and the border's length it works out
// the client area, then matches the whole frame around the room.
#pragma once

#include <optional>
#include <string>

#include "tests/x11/room_frame.h"
#include "tests/x11/x_client.h"

namespace x11test {

struct PlacedRoom {
  int x = 0, y = 0; // the client area's top left in the image
  Room room;
};

// The client area whose border and fans all show in the image, every pixel of them as
// FrameMismatch wants; nullopt with what was wrong in *why.
std::optional<PlacedRoom> FindRoom(const Image &image, std::string *why);

} // namespace x11test
