// New, Stop/Start, and keeping the menu's check marks and Start/Stop caption in step.
#include "app/cmainwindow.h"
#include "res/commandids.h"
#include "sim/runmode.h"

// Sets up no balls itself: it raises bInit and asks for an erased repaint. bStop is left alone, so
// OnBalls and OnColour clear it first to have the new simulation run.
void CMainWindow::OnNew() {
  bInit = true;
  UpdateMenus();
  InvalidateRect(nullptr, TRUE);
}

void CMainWindow::OnStop() {
  bStop = !bStop;
  UpdateMenus();
  InvalidateRect(nullptr, FALSE);
}

void CMainWindow::UpdateCheckBoxes() {
  if (bScreenSaverMode || bPreviewMode)
    return; // no menu
  CMenu *menu = GetMenu();
  if (!menu)
    return;
  menu->CheckMenuItem(ID_FANS_LEFT, MF_BYCOMMAND | (iLeftFanOn ? MF_CHECKED : MF_UNCHECKED));
  menu->CheckMenuItem(ID_FANS_RIGHT, MF_BYCOMMAND | (iRightFanOn ? MF_CHECKED : MF_UNCHECKED));
  menu->CheckMenuItem(ID_BORDER, MF_BYCOMMAND | (bBorder ? MF_CHECKED : MF_UNCHECKED));
  menu->CheckMenuItem(ID_TRAILS, MF_BYCOMMAND | (bTrails ? MF_CHECKED : MF_UNCHECKED));
}

void CMainWindow::UpdateMenus() {
  if (bScreenSaverMode || bPreviewMode)
    return; // no menu
  CMenu *menu = GetMenu();
  if (!menu)
    return;
  // The first ID_STOP finds the item and the second is the id it gets; they must match or the next
  // call would miss it.
  menu->ModifyMenu(ID_STOP, MF_BYCOMMAND | MF_STRING, ID_STOP, bStop ? "&Start" : "&Stop");
  DrawMenuBar();
}
