/*
 * Holds the run mode, which starts as a plain application run.
 */
#include "sim/runmode.h"

bool bConfigScreenSaverMode = false;
bool bPreviewMode = false;
bool bScreenSaverMode = false;
HWND hParent = nullptr;
RECT rPreviewRect = {0, 0, 0, 0};
