// The smallest window that looks like Ravelon's at start: a main window with the same menu bar
// (the same titles, pop-ups and items) over an empty client area, filling the screen's free area.
#pragma once

#include <QMainWindow>

namespace baseline {

class MenuWindow : public QMainWindow {
public:
  MenuWindow();
};

} // namespace baseline
