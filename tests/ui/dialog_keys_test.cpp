// Enter and Escape in the program's own dialogs: Enter presses the push button that has the
// focus, else the dialog's default button; Escape is Cancel wherever the focus is. The focus gets
// there through our layer's Tab or, as on Qt, moved by the window system and said with the key.
#include <memory>
#include <string>
#include <vector>

#include "res/dialogids.h"
#include "tests/support/program_fixture.h"
#include "ui/aboutdlg.h"
#include "ui/wznuminputdlg.h"

namespace {

enum class Kind { Defaults, Balls, About };

struct KeyCase {
  const char *what;
  Kind kind;
  int tabs;          // Tab presses our layer handles first
  int reportedFocus; // the control the window system says had the focus, 0: none said
  UINT vk;
  INT_PTR pressed; // the answer the dialog ends with
};

constexpr int kNoReport = 0;

const KeyCase kCases[] = {
    // The Defaults question opens on Cancel; its only other stop is OK.
    {"Defaults: Enter as it opens (on Cancel)", Kind::Defaults, 0, kNoReport, VK_RETURN, IDCANCEL},
    {"Defaults: Tab to OK, Enter", Kind::Defaults, 1, kNoReport, VK_RETURN, IDOK},
    {"Defaults: Tab round to Cancel, Enter", Kind::Defaults, 2, kNoReport, VK_RETURN, IDCANCEL},
    {"Defaults: Enter on Cancel, said by Qt", Kind::Defaults, 0, IDCANCEL, VK_RETURN, IDCANCEL},
    {"Defaults: Enter on OK, said by Qt", Kind::Defaults, 0, IDOK, VK_RETURN, IDOK},
    {"Defaults: Escape on OK", Kind::Defaults, 1, kNoReport, VK_ESCAPE, IDCANCEL},
    // A numeric dialog: Cancel, OK, then the field; no button marked, so OK is the default.
    {"Balls: Enter as it opens (on Cancel)", Kind::Balls, 0, kNoReport, VK_RETURN, IDCANCEL},
    {"Balls: Tab to OK, Enter", Kind::Balls, 1, kNoReport, VK_RETURN, IDOK},
    {"Balls: Tab to the field, Enter", Kind::Balls, 2, kNoReport, VK_RETURN, IDOK},
    {"Balls: Enter in the field, said by Qt", Kind::Balls, 0, IDC_NUMBER, VK_RETURN, IDOK},
    {"Balls: Enter on Cancel, said by Qt", Kind::Balls, 2, IDCANCEL, VK_RETURN, IDCANCEL},
    {"Balls: Escape in the field", Kind::Balls, 0, IDC_NUMBER, VK_ESCAPE, IDCANCEL},
    // The About box: "Return" (the marked default) and the text.
    {"About: Enter as it opens (on Return)", Kind::About, 0, kNoReport, VK_RETURN, IDOK},
    {"About: Tab to the text, Enter", Kind::About, 1, kNoReport, VK_RETURN, IDOK},
    {"About: Enter in the text, said by Qt", Kind::About, 0, IDC_ABOUT_TEXT, VK_RETURN, IDOK},
    {"About: Escape in the text", Kind::About, 1, kNoReport, VK_ESCAPE, IDCANCEL},
};

class DialogKeys : public ProgramTest {
protected:
  std::unique_ptr<CDialog> Make(Kind kind) {
    switch (kind) {
    case Kind::Defaults:
      return std::make_unique<CDialog>(IDD_DEFAULTS); // as the Defaults command runs it
    case Kind::Balls:
      return std::make_unique<WzIntNumInputDlg>("Ravelon Ball Count", IDD_BALLS, 50, &number);
    case Kind::About:
      return std::make_unique<AboutDlg>(IDD_ABOUT);
    }
    return nullptr;
  }
  int number = 0;
};

TEST_F(DialogKeys, EnterPressesTheFocusedButtonElseTheDefaultAndEscapeCancels) {
  for (const KeyCase &c : kCases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CDialog> dlg = Make(c.kind);
    screen().ScriptDialog([&](HWND d) {
      for (int i = 0; i < c.tabs; ++i)
        screen().KeyDown(d, VK_TAB);
      if (c.reportedFocus != kNoReport)
        screen().KeyDownOnControl(d, c.reportedFocus, c.vk);
      else
        screen().KeyDown(d, c.vk);
    });
    EXPECT_EQ(dlg->DoModal(), c.pressed);
    EXPECT_EQ(screen().UnscriptedDialogs(), 0);
  }
}

} // namespace
