// One ball, and the table of ball colours.
#pragma once

#include "platform/api/windows.h"

struct Obj_Struct {
  float fXpos; // position in client pixels, drawn truncated toward zero
  float fYpos;
  float fXvect; // velocity, pixels per unit of simulated time; positive is right
  float fYvect; // positive is down
  COLORREF crCol;
  int iHidden; // cleared by every layout; every ball in play is drawn
};

// Seven colours as red, green and blue, each 0 or 255; the first iColour are in use.
extern const int iaColourPalette[7][3];
