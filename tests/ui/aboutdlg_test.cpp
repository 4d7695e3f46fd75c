// The About box's description, joined byte for byte, shown in its read-only text field.
#include <string>

#include "res/dialogids.h"
#include "tests/support/program_fixture.h"
#include "ui/aboutdlg.h"

namespace {

// The thirty lines with the line breaks before each, written out as one text.
const std::string kDescription =
    "-------- Ravelon - a simulation of chaotic motion --------"
    "\r\nIn this simulation, there is a room containing table tennis balls. The balls are"
    "\r\nblown in two different directions, by two fans. The fan airflow has been made random "
    "thus "
    "\r\nadding to the visual effect. Each ball responds differently to the airflow, so a group "
    "\r\n of balls will soon be broken up."
    "\r\n\r\nThe fans are positioned at the bottom left and bottom right of the screen."
    "\r\nThe left fan blows upward, the right fan blows to the left."
    "\r\n\r\n--Keep L key pressed to turn left (upward) fan off"
    "\r\n--Keep R key pressed to turn right (sideward) fan off"
    "\r\n\r\n ==> Warning - On a fast system the visual effect can be mesmerising <=="
    "\r\n\r\n"
    "\r\n\r\nThe programme can be used as an application or a screen saver depending on how it "
    "is named."
    "\r\neg. change the filename 'ravelon.exe' to 'ravelon.scr', put file with your other "
    "screen savers."
    "\r\n\r\n~~~~~~ Things that can be changed via menus ~~~~~~"
    "\r\nFile->Load Settings - load a previously stored set of settings"
    "\r\nFile->Save Settings - save the current settings as a file"
    "\r\n\r\nNew - starts a new simulation with a random starting pattern"
    "\r\n\r\nStop/Start - use to momentarily stop a simulation"
    "\r\n\r\nDisplay->Hold Time - how long a new frame is shown before being updated, affects "
    "flicker"
    "\r\nDisplay->Trails On/Off - if checked, the balls previous plots are not erased, thus "
    "leaving trails"
    "\r\nDisplay->Border - if checked, the border and fans are shown"
    "\r\n\r\nFans->Left On/Off - if checked, the left fan is active"
    "\r\nFans->Right On/Off - if checked, the right fan is active"
    "\r\nFans->Left Fan Blow Range - allows the power and direction of the left fan to be "
    "specified"
    "\r\nFans->Right Fan Blow Range - allows the power and direction of the right fan to be "
    "specified"
    "\r\n\r\nBalls - allows the number of balls to be changed"
    "\r\n\r\nColours - change how many colours to use for the balls"
    "\r\n\r\nGravity - specify a gravitation factor, positve(down) or negative(up)"
    "\r\n\r\nAuto - specify the number of minutes before a New simulation begins"
    "\r\n\r\nDefaults - returns all settings back to their default values";

using AboutDlgTest = ProgramTest;

// Reads the dialog from inside its own modal loop and judges it afterwards: the callback copies
// text, focus and title into locals, and the checks run once DoModal has returned.
TEST_F(AboutDlgTest, ShowsTheDescriptionByteForByte) {
  std::string text;
  int focus = 0;
  std::string title;
  // The script has to be in place before DoModal, which does not return until the dialog closes.
  // The click on OK at the end of the callback is what closes it; if the callback never ran, text
  // would still be empty and the comparison would fail.
  screen().ScriptDialog([&](HWND d) {
    text = screen().ControlText(d, IDC_ABOUT_TEXT);
    focus = screen().Find(d)->focusedControl;
    title = screen().Find(d)->title;
    screen().ClickButton(d, IDOK);
  });
  AboutDlg dlg(IDD_ABOUT);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(text, kDescription);
  EXPECT_EQ(focus, IDOK); // "Return", the first tab stop
  EXPECT_EQ(title, "About Ravelon");

  // The blanks at the ends of lines 3, 4, 5 and 10 are kept, and nothing follows line 30.
  EXPECT_NE(text.find("random thus \r\nadding"), std::string::npos);
  // One blank stands before the line break and another after it, so trimming either the end of one
  // line or the start of the next would break this match.
  EXPECT_NE(text.find("so a group \r\n of balls"), std::string::npos);
  // The warning line also starts with a blank of its own, after an empty line.
  EXPECT_NE(text.find("\r\n\r\n ==> Warning"), std::string::npos);
  EXPECT_TRUE(text.ends_with("to their default values"));
}

// Opens two separate dialog objects one after the other and compares each text with the whole
// description, so text left over from the first opening would make the second comparison fail.
TEST_F(AboutDlgTest, IsBuiltAfreshEachTimeItOpens) {
  std::string first, second;
  // Both scripts are queued up front, and the test relies on each being used for one dialog, in
  // the order given.
  screen().ScriptDialog([&](HWND d) {
    first = screen().ControlText(d, IDC_ABOUT_TEXT);
    // The two dialogs are dismissed in different ways, Escape here and a close request below, and
    // both must make DoModal return IDCANCEL.
    screen().KeyDown(d, VK_ESCAPE);
  });
  screen().ScriptDialog([&](HWND d) {
    second = screen().ControlText(d, IDC_ABOUT_TEXT);
    screen().Close(d);
  });
  AboutDlg one(IDD_ABOUT);
  EXPECT_EQ(one.DoModal(), IDCANCEL);
  AboutDlg two(IDD_ABOUT);
  EXPECT_EQ(two.DoModal(), IDCANCEL);
  EXPECT_EQ(first, kDescription);
  EXPECT_EQ(second, kDescription); // not doubled
}

} // namespace
