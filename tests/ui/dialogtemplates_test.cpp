// The dialog templates as resources: captions, sizes, font, style, and the controls in template
// order with their classes, identifiers, texts, places, styles and tab stops.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/wintypes/dialog_template.h"
#include "platform/wintypes/winconst.h"
#include "res/dialogids.h"
#include "res/restables.h"

namespace {

using platform::DialogControlTemplate;
using platform::DialogTemplate;

// Compared for equality, not as a mask, so an extra style bit in a template fails the test.
// DS_SETFONT is not part of it, although the templates name a font.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Throws because a fatal assertion cannot be used in a function that returns a reference;
// GoogleTest reports the exception as a failure of the calling test.
const DialogTemplate &Find(UINT id) {
  const DialogTemplate *t = platform::FindDialogResource(id);
  if (!t)
    throw std::runtime_error("no dialog template " + std::to_string(id));
  return *t;
}

// Collects ids in template order, which is the order in which the Tab key visits the controls, so
// comparing the result checks the order as well as the set.
std::vector<int> TabStops(const DialogTemplate &t) {
  std::vector<int> ids;
  for (size_t i = 0; i < t.controlCount; ++i)
    if (t.controls[i].style & WS_TABSTOP)
      ids.push_back(t.controls[i].id);
  return ids;
}

// Touching edges count as inside. A label at 7, 17 sized 114 by 11 fits a frame at 5, 1 sized 166
// by 35, because 121 <= 171 and 28 <= 36. The sums are computed as int, so they cannot overflow a
// short.
bool Inside(const DialogControlTemplate &inner, short x, short y, short cx, short cy) {
  return inner.x >= x && inner.y >= y && inner.x + inner.cx <= x + cx &&
         inner.y + inner.cy <= y + cy;
}

// Holds the checks that do not depend on the kind of dialog; the caller supplies the caption and
// size, while font and style are the same for all callers.
void ExpectFrameOfEveryTemplate(const DialogTemplate &t, const char *caption, short cx, short cy) {
  EXPECT_STREQ(t.caption, caption);
  EXPECT_EQ(t.cx, cx);
  EXPECT_EQ(t.cy, cy);
  EXPECT_STREQ(t.fontName, "Helv");
  EXPECT_EQ(t.pointSize, 8);
  EXPECT_EQ(t.style, kStyle);
  for (size_t i = 0; i < t.controlCount; ++i)
    EXPECT_TRUE(Inside(t.controls[i], 0, 0, cx, cy)) << "control " << i << " leaves the dialog";
}

// One expected numeric dialog: cx and cy are the size of the whole dialog, fieldCx is the width of
// its edit fields, and label2 decides whether there are one or two rows.
struct NumericTemplate {
  UINT id;
  const char *caption;
  const char *label;
  const char *label2; // null: one field
  short cx, cy, fieldCx;
};

const NumericTemplate kNumeric[] = {
    {IDD_DELAY, "Ravelon Frame Display Time", "Enter a new Display Time (mS) (0...?) :", nullptr,
     221, 41, 35},
    {IDD_COLOUR, "Ravelon Ball Colours", "Enter number of Colours to use (1...7) :", nullptr, 226,
     41, 35},
    {IDD_GRAVITY, "Ravelon Gravitational Pull", "Enter the Gravity factor  (No Limit) :", nullptr,
     227, 41, 54},
    {IDD_AUTO, "Ravelon Gravitational Pull", "Enter Auto Change Time  (Mins, 0=Never) :", nullptr,
     227, 41, 31},
    {IDD_LEFT_RANGE, "Ravelon Left Fan Blow Range", "Enter Left Fan's Fwd blow range (0...10) :",
     "Enter Left Fan's Rev blow range (0...10) :", 227, 48, 37},
    {IDD_RIGHT_RANGE, "Ravelon Right Fan Blow Range", "Enter Right Fan's Fwd blow range (0...10) :",
     "Enter Right Fan's Rev blow range (0...10) :", 227, 48, 37},
    {IDD_BALLS, "Ravelon Ball Count", "Enter a new Ball count (1...10000) :", nullptr, 216, 41, 41},
};

TEST(DialogTemplates, NumericDialogsShareOneBuild) {
  for (const NumericTemplate &n : kNumeric) {
    SCOPED_TRACE(n.caption);
    const DialogTemplate &t = Find(n.id);
    ExpectFrameOfEveryTemplate(t, n.caption, n.cx, n.cy);
    const size_t rows = n.label2 ? 2 : 1;
    // Cancel, OK and the frame, then a label and a field per row: five controls for one row, seven
    // for two. The count is fatal because the code below indexes by position.
    ASSERT_EQ(t.controlCount, 3 + 2 * rows);
    const DialogControlTemplate &cancel = t.controls[0], &ok = t.controls[1],
                                &frame = t.controls[2];
    EXPECT_STREQ(cancel.className, "BUTTON");
    EXPECT_EQ(cancel.id, IDCANCEL);
    EXPECT_STREQ(cancel.text, "Cancel");
    EXPECT_STREQ(ok.className, "BUTTON");
    EXPECT_EQ(ok.id, IDOK);
    EXPECT_STREQ(ok.text, "OK");
    // The button type sits in the low bits of the style, so the mask leaves out WS_TABSTOP and the
    // like. Neither button is a default push button here.
    EXPECT_EQ(cancel.style & BS_TYPEMASK, DWORD(BS_PUSHBUTTON));
    EXPECT_EQ(ok.style & BS_TYPEMASK, DWORD(BS_PUSHBUTTON));
    // OK at the top right, Cancel below it, both 32 by 14, right of the frame.
    EXPECT_EQ(ok.x, cancel.x);
    // With whole numbers this means OK may end exactly where Cancel begins: in the ball count
    // dialog 5 + 14 = 19, and Cancel starts at 23.
    EXPECT_LT(ok.y + ok.cy, cancel.y + 1);
    EXPECT_EQ(ok.cx, 32);
    EXPECT_EQ(ok.cy, 14);
    EXPECT_EQ(cancel.cx, 32);
    EXPECT_EQ(cancel.cy, 14);
    // The buttons are 32 wide, which leaves a margin of 6 at the right: in a dialog 216 wide they
    // start at 178 and end at 210.
    EXPECT_EQ(ok.x, n.cx - 38);
    EXPECT_STREQ(frame.className, "BUTTON");
    // The frame has the same id as OK, so it is told apart by its position in the template and by
    // its group box type.
    EXPECT_EQ(frame.id, 1);
    EXPECT_EQ(frame.style & BS_TYPEMASK, DWORD(BS_GROUPBOX));
    EXPECT_LT(frame.x + frame.cx, ok.x);

    const char *labels[] = {n.label, n.label2};
    // A dialog with two rows starts with 5 in the first field and 0 in the second; a dialog with
    // one row starts with 0.
    const char *texts[] = {rows == 2 ? "5" : "0", "0"};
    for (size_t r = 0; r < rows; ++r) {
      SCOPED_TRACE(r);
      // Row 0 takes controls 3 and 4, row 1 takes 5 and 6.
      const DialogControlTemplate &label = t.controls[3 + 2 * r], &field = t.controls[4 + 2 * r];
      EXPECT_STREQ(label.className, "STATIC");
      EXPECT_EQ(label.id, IDC_STATIC);
      EXPECT_STREQ(label.text, labels[r]);
      EXPECT_STREQ(field.className, "EDIT");
      EXPECT_EQ(field.id, IDC_NUMBER + int(r));
      EXPECT_STREQ(field.text, texts[r]);
      EXPECT_EQ(field.cx, n.fieldCx);
      EXPECT_EQ(field.cy, 12);
      // Single line, a border, left-aligned, and no scrolling: typing stops when it is full.
      EXPECT_EQ(field.style, DWORD(ES_LEFT | WS_BORDER | WS_TABSTOP));
      // The label, then on its right the field, both inside the frame.
      EXPECT_TRUE(Inside(label, frame.x, frame.y, frame.cx, frame.cy));
      EXPECT_TRUE(Inside(field, frame.x, frame.y, frame.cx, frame.cy));
      EXPECT_LE(label.x + label.cx, field.x);
      // Together these two checks require label and field to overlap vertically, without demanding
      // equal tops: a label spanning 17 to 28 and a field spanning 15 to 27 pass.
      EXPECT_LT(field.y, label.y + label.cy);
      EXPECT_LT(label.y, field.y + field.cy);
      if (r == 1) {
        EXPECT_GE(field.y, t.controls[4].y + t.controls[4].cy); // the second row below
      }
    }
    // Cancel precedes OK because it comes first in the template. The frame and the labels must not
    // be tab stops.
    std::vector<int> stops = {IDCANCEL, IDOK, IDC_NUMBER};
    if (rows == 2)
      stops.push_back(IDC_NUMBER2);
    EXPECT_EQ(TabStops(t), stops);
  }
}

TEST(DialogTemplates, BallCountHasTheSampleGeometry) {
  const DialogTemplate &t = Find(IDD_BALLS);
  struct Place {
    short x, y, cx, cy;
  };
  // Exact places in template order: Cancel, OK, frame, label, field. The shared test above checks
  // mostly relations between controls, so a shift that keeps those relations is caught here.
  const Place expected[] = {
      {178, 23, 32, 14}, {178, 5, 32, 14}, {5, 1, 166, 35}, {7, 17, 114, 11}, {122, 15, 41, 12}};
  ASSERT_EQ(t.controlCount, std::size(expected));
  for (size_t i = 0; i < t.controlCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.controls[i].x, expected[i].x);
    EXPECT_EQ(t.controls[i].y, expected[i].y);
    EXPECT_EQ(t.controls[i].cx, expected[i].cx);
    EXPECT_EQ(t.controls[i].cy, expected[i].cy);
  }
}

TEST(DialogTemplates, DefaultsQuestion) {
  const DialogTemplate &t = Find(IDD_DEFAULTS);
  ExpectFrameOfEveryTemplate(t, "Change Setting to Default", 226, 41);
  ASSERT_EQ(t.controlCount, 4u);
  EXPECT_EQ(t.controls[0].id, IDCANCEL);
  EXPECT_STREQ(t.controls[0].text, "Cancel");
  EXPECT_EQ(t.controls[1].id, IDOK);
  EXPECT_STREQ(t.controls[1].text, "OK");
  // Equal left edges with Cancel lower down; the exact heights are left open.
  EXPECT_EQ(t.controls[0].x, t.controls[1].x); // stacked at the right
  EXPECT_GT(t.controls[0].y, t.controls[1].y);
  const DialogControlTemplate &frame = t.controls[2], &text = t.controls[3];
  EXPECT_EQ(frame.style & BS_TYPEMASK, DWORD(BS_GROUPBOX));
  EXPECT_LT(frame.x + frame.cx, t.controls[1].x);
  EXPECT_STREQ(text.className, "STATIC");
  EXPECT_STREQ(text.text, "Caution - about to change all settings to default, Continue?");
  EXPECT_TRUE(Inside(text, frame.x, frame.y, frame.cx, frame.cy));
  EXPECT_EQ(TabStops(t), (std::vector<int>{IDCANCEL, IDOK}));
}

TEST(DialogTemplates, AboutBox) {
  const DialogTemplate &t = Find(IDD_ABOUT);
  ExpectFrameOfEveryTemplate(t, "About Ravelon", 324, 179);
  // The rows follow template order, since the loop pairs them with the controls by index. A null
  // text skips the text comparison for that control.
  const struct {
    const char *className;
    int id;
    const char *text; // null: ours, or replaced at run time
    short x, y, cx, cy;
    DWORD style;
  } expected[] = {
      {"BUTTON", 2, "", 5, 147, 252, 29, BS_GROUPBOX},
      {"STATIC", IDC_STATIC, nullptr, 8, 153, 154, 11, SS_CENTER},
      {"STATIC", IDC_STATIC, "v1.01 ---- October, 1997", 163, 153, 83, 10, SS_CENTER},
      {"STATIC", IDC_STATIC, "32 Bit App for Win95/NT4", 159, 164, 93, 10, SS_CENTER},
      {"BUTTON", IDOK, "Return", 264, 151, 55, 25, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {"EDIT", IDC_ABOUT_TEXT, nullptr, 4, 6, 315, 140,
       ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
      {"STATIC", IDC_STATIC, nullptr, 10, 164, 134, 10, SS_CENTER},
  };
  // Fatal, because a longer template would make the loop read past the end of the expected rows.
  ASSERT_EQ(t.controlCount, std::size(expected));
  for (size_t i = 0; i < t.controlCount; ++i) {
    SCOPED_TRACE(i);
    const DialogControlTemplate &c = t.controls[i];
    EXPECT_STREQ(c.className, expected[i].className);
    EXPECT_EQ(c.id, expected[i].id);
    if (expected[i].text) {
      EXPECT_STREQ(c.text, expected[i].text);
    }
    EXPECT_EQ(c.x, expected[i].x);
    EXPECT_EQ(c.y, expected[i].y);
    EXPECT_EQ(c.cx, expected[i].cx);
    EXPECT_EQ(c.cy, expected[i].cy);
    // Styles are compared whole, so a missing scroll bar flag or an added bit fails.
    EXPECT_EQ(c.style, expected[i].style);
  }
  // The credit and contact lines are the project's own and name it.
  EXPECT_NE(std::string(t.controls[1].text).find("Ravelon"), std::string::npos);
  EXPECT_NE(std::string(t.controls[6].text).find("Ravelon"), std::string::npos);
  // Return comes before the text field, so it is the first stop; the read-only field is a stop
  // too, which lets the keyboard reach it for scrolling.
  EXPECT_EQ(TabStops(t), (std::vector<int>{IDOK, IDC_ABOUT_TEXT}));
}

} // namespace
