// The run mode: set once at start-up from the command line, before the window exists.
#pragma once

#include "platform/api/windows.h"

extern bool bConfigScreenSaverMode; // the windowed program on the screen saver's settings
extern bool bPreviewMode;           // a child of the host window hParent
extern bool bScreenSaverMode;       // full-screen, closed by the first input
extern HWND hParent;                // preview mode: the host window
extern RECT rPreviewRect;           // preview mode: 0, 0 and the host's outer size
