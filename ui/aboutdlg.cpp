/*
 * Fills the About box with its description when the dialog opens. The text lives in a table whose
 * entries pair a string with the number of line breaks to put before it, so the spacing is data
 * and the loop in OnInitDialog only has to append. The joined string is local and is rebuilt each
 * time the dialog is initialised; the class keeps no state for it.
 */
#include "ui/aboutdlg.h"

#include "res/dialogids.h"

namespace {

struct DescriptionLine {
  // 0 is for the first entry, 1 starts the next line and 2 also leaves a blank line. An entry with
  // empty text only adds space: its 2 breaks and the 2 of the entry after it make 4, which shows
  // as three blank lines.
  int iBreaksBefore;
  const char *szText;
};

// Blanks at the ends of some lines are part of the text.
const DescriptionLine kDescription[] = {
    {0, "-------- Ravelon - a simulation of chaotic motion --------"},
    {1, "In this simulation, there is a room containing table tennis balls. The balls are"},
    {1, "blown in two different directions, by two fans. The fan airflow has been made random "
        "thus "},
    {1, "adding to the visual effect. Each ball responds differently to the airflow, so a group "},
    {1, " of balls will soon be broken up."},
    {2, "The fans are positioned at the bottom left and bottom right of the screen."},
    {1, "The left fan blows upward, the right fan blows to the left."},
    {2, "--Keep L key pressed to turn left (upward) fan off"},
    {1, "--Keep R key pressed to turn right (sideward) fan off"},
    {2, " ==> Warning - On a fast system the visual effect can be mesmerising <=="},
    {2, ""},
    {2, "The programme can be used as an application or a screen saver depending on how it is "
        "named."},
    {1, "eg. change the filename 'ravelon.exe' to 'ravelon.scr', put file with your other screen "
        "savers."},
    {2, "~~~~~~ Things that can be changed via menus ~~~~~~"},
    {1, "File->Load Settings - load a previously stored set of settings"},
    {1, "File->Save Settings - save the current settings as a file"},
    {2, "New - starts a new simulation with a random starting pattern"},
    {2, "Stop/Start - use to momentarily stop a simulation"},
    {2, "Display->Hold Time - how long a new frame is shown before being updated, affects "
        "flicker"},
    {1, "Display->Trails On/Off - if checked, the balls previous plots are not erased, thus "
        "leaving trails"},
    {1, "Display->Border - if checked, the border and fans are shown"},
    {2, "Fans->Left On/Off - if checked, the left fan is active"},
    {1, "Fans->Right On/Off - if checked, the right fan is active"},
    {1, "Fans->Left Fan Blow Range - allows the power and direction of the left fan to be "
        "specified"},
    {1, "Fans->Right Fan Blow Range - allows the power and direction of the right fan to be "
        "specified"},
    {2, "Balls - allows the number of balls to be changed"},
    {2, "Colours - change how many colours to use for the balls"},
    {2, "Gravity - specify a gravitation factor, positve(down) or negative(up)"},
    {2, "Auto - specify the number of minutes before a New simulation begins"},
    {2, "Defaults - returns all settings back to their default values"},
};

} // namespace

AboutDlg::AboutDlg(UINT uiResID) : CDialog(uiResID) {}

AboutDlg::~AboutDlg() = default;

BOOL AboutDlg::OnInitDialog() {
  CString csText;
  CWnd *ceText = GetDlgItem(IDC_ABOUT_TEXT);
  for (const DescriptionLine &line : kDescription) {
    // The breaks go in ahead of the text, so the finished string has none trailing after the last
    // entry.
    for (int i = 0; i < line.iBreaksBefore; ++i)
      csText += "\r\n";
    csText += line.szText;
  }
  // Without the control in the dialog template the box still opens, just without the description.
  if (ceText)
    ceText->SetWindowText(csText);
  return CDialog::OnInitDialog();
}
