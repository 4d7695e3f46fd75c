// The program's icon, drawn at any size from one description: the room, black with a white
// border, the two white fans, and a few balls in the ball colours. Every edge falls on a whole
// pixel, so the small sizes stay crisp; from 64 pixels up the balls are round and smoothed.
#pragma once

#include <vector>

#include "platform/api/windows.h"

// The sizes icon 128 holds, and the desktop's icon theme is given.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// iSide x iSide pixels, rows top down.
std::vector<COLORREF> DrawIconArt(int iSide);
