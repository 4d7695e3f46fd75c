// One starting pattern as the gallery shows it: the saver's window on the in-memory screen,
// its first frame drawn by the real erase and paint, then a number of motion steps and the
// frame that shows them.
#pragma once

#include "app/cmainwindow.h"
#include "platform/backend/headless/headless_backend.h"

struct PatternOptions {
  int width = 640;
  int height = 480;
  int balls = 1800;
  int colours = 1;
  int steps = 0;
};

// Lays out pattern `selector` (0 to 29) and renders it after o.steps steps: the screen shows
// exactly that state. The window stays for the caller to look at and destroy, and the run mode
// stays the saver's until then.
CMainWindow *RenderPattern(backend::HeadlessBackend &screen, const PatternOptions &o, int selector);
