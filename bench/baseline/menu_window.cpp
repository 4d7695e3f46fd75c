/*
 * Builds a menu bar whose actions are connected to nothing, since the window is only shown and
 * painted. Pop-ups, direct bar entries and check marks are all made in the constructor, and Qt's
 * parent ownership frees them with the window.
 */
#include "bench/baseline/menu_window.h"

#include <QMenu>
#include <QMenuBar>

namespace baseline {

MenuWindow::MenuWindow() {
  setWindowTitle("Ravelon");
  QMenuBar *bar = menuBar();

  QMenu *file = bar->addMenu("&File");
  file->addAction("L&oad Settings...");
  file->addAction("&Save Settings...");
  file->addSeparator();
  file->addAction("E&xit");
  bar->addAction("&New");
  bar->addAction("&Stop");

  QMenu *display = bar->addMenu("&Display");
  display->addAction("&Hold Time...");
  display->addAction("&Trails On/Off");
  QAction *border = display->addAction("&Border");
  border->setCheckable(true);
  border->setChecked(true);

  QMenu *fans = bar->addMenu("F&ans");
  for (const char *title : {"L&eft Fan On/Off", "R&ight Fan On/Off "}) {
    QAction *fan = fans->addAction(title);
    fan->setCheckable(true);
    fan->setChecked(true);
  }
  fans->addSeparator();
  fans->addAction("Le&ft Fan Blow Range...");
  fans->addAction("Rig&ht Fan Blow Range...");

  // These sit on the bar itself as plain actions, without a pop-up.
  for (const char *title : {"&Balls", "&Colour", "&Gravity", "A&uto", "D&efaults"})
    bar->addAction(title);
  bar->addMenu("&Help")->addAction("&About Ravelon...");

  setCentralWidget(new QWidget);
}

} // namespace baseline
