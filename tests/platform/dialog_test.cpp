// Dialogs from templates: the modal run over the one queue, the owner disabled and activated
// again, the answers (buttons, Escape, Enter, close box), focus, and control texts.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/classlib/afxwin.h"
#include "tests/platform/logwindow.h"
#include "tests/support/headless_fixture.h"

namespace {

// The identifier of a control that no code addresses.
constexpr int kNoControlId = -1;

// Identifiers under which the two templates are registered below. A dialog finds its template by
// this number alone.
constexpr UINT kAskTemplate = 900;
constexpr UINT kMarkedDefault = 901;

const platform::DialogControlTemplate kAskControls[] = {
    {"BUTTON", IDCANCEL, "Cancel", 60, 20, 30, 14, WS_TABSTOP},
    {"BUTTON", IDOK, "OK", 60, 4, 30, 14, WS_TABSTOP},
    {"BUTTON", 1, "", 2, 1, 50, 30, BS_GROUPBOX},
    {"STATIC", kNoControlId, "Number :", 4, 10, 30, 10, SS_LEFT},
    {"EDIT", 101, "0", 36, 9, 20, 12, WS_TABSTOP | WS_BORDER},
};
const platform::DialogControlTemplate kMarkedControls[] = {
    {"BUTTON", IDOK, "OK", 0, 0, 30, 14, WS_TABSTOP},
    {"BUTTON", 7, "Go", 0, 20, 30, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"EDIT", 102, "", 0, 36, 30, 12, WS_TABSTOP | WS_BORDER},
};

// Registers both templates through a namespace-scope object, so no test has to do it. std::size
// keeps the control counts right when an entry is added to an array.
const platform::ResourceRegistrar kDialogs([] {
  platform::RegisterDialogResource(kAskTemplate,
                                   {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Ask", 0, 0,
                                    100, 40, "Helv", 8, kAskControls, std::size(kAskControls)});
  platform::RegisterDialogResource(kMarkedDefault,
                                   {WS_POPUP | WS_CAPTION, "Marked", 0, 0, 40, 40, "Helv", 8,
                                    kMarkedControls, std::size(kMarkedControls)});
});

class CAskDlg : public CDialog {
public:
  explicit CAskDlg(UINT id = kAskTemplate) : CDialog(id) {}
  std::string typed;
  int seenPosts = 0;
  BOOL OnInitDialog() override {
    SetWindowText("Asked");
    if (CWnd *edit = GetDlgItem(101))
      edit->SetWindowText("42");
    return CDialog::OnInitDialog();
  }
  void OnOK() override {
    char text[6] = "";
    if (CWnd *edit = GetDlgItem(101))
      edit->GetWindowText(text, sizeof text);
    typed = text;
    CDialog::OnOK();
  }
  void OnGo() { EndDialog(7); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAskDlg, CDialog)
ON_COMMAND(7, OnGo)
END_MESSAGE_MAP()

class DialogTest : public HeadlessTest {
protected:
  // The owner is a plain logging window made the application's main window. Its first messages are
  // pumped out and the log cleared, so a test sees only what its dialog caused.
  void SetUp() override {
    HeadlessTest::SetUp();
    owner = CreateLogWindow(50, 50, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Pump();
    MessageLog().clear();
    ownerObject.m_hWnd = owner; // a wrapper only: the log window keeps its own procedure
    app.m_pMainWnd = &ownerObject;
  }
  // The handle is taken out of the wrapper first, so that ownerObject is later destroyed with a
  // null handle and has no claim on the log window.
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    ownerObject.m_hWnd = nullptr;
    HeadlessTest::TearDown();
  }
  HWND owner = nullptr;
  CWnd ownerObject;
  CWinApp app;
};

TEST_F(DialogTest, OkReturnsWhatWasTypedAndInitSetsTitleAndTexts) {
  CAskDlg dlg;
  HWND seen = nullptr;
  // The script has to be set before DoModal, which doesn't return until the dialog is answered.
  // The lambda runs during that call, so it may hold references to the locals of the test.
  screen().ScriptDialog([&](HWND d) {
    seen = d;
    EXPECT_EQ(screen().Find(d)->title, "Asked"); // replaces the template's caption
    EXPECT_EQ(screen().ControlText(d, 101), "42");
    EXPECT_FALSE(IsWindowEnabled(owner));
    screen().TypeText(d, 101, "1234567");
    screen().ClickButton(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.typed, "12345"); // read with a maximum count of 6
  EXPECT_NE(seen, nullptr);
  // The handle was noted by the script. Here it shows that the window is gone by the time DoModal
  // returns, although the dialog object still exists.
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(screen().UnscriptedDialogs(), 0);
}

// One way to answer a dialog and the result DoModal must give for it. The backend is passed in, so
// the actions need no captures and can stand in a table.
struct Answer {
  const char *name;
  std::function<void(backend::HeadlessBackend &, HWND)> act;
  INT_PTR expected;
};

TEST_F(DialogTest, EscapeCloseBoxEnterAndButtonsGiveTheirAnswers) {
  const Answer answers[] = {
      {"Cancel button", [](auto &s, HWND d) { s.ClickButton(d, IDCANCEL); }, IDCANCEL},
      {"Escape", [](auto &s, HWND d) { s.KeyDown(d, VK_ESCAPE); }, IDCANCEL},
      {"close box", [](auto &s, HWND d) { s.Close(d); }, IDCANCEL},
  };
  for (const auto &a : answers) {
    SCOPED_TRACE(a.name);
    CAskDlg dlg;
    screen().ScriptDialog([&](HWND d) { a.act(screen(), d); });
    EXPECT_EQ(dlg.DoModal(), a.expected);
  }
}

struct EnterCase {
  const char *name;
  UINT dialog;
  int tabs;          // handled by our layer before Enter
  int reportedFocus; // the control the backend says had the focus at Enter; 0: it says none
  INT_PTR expected;
};

TEST_F(DialogTest, EnterPressesTheFocusedPushButtonElseTheDefaultButton) {
  const EnterCase cases[] = {
      // Cancel, OK, the field; no button marked: OK is the default.
      {"on Cancel as it opens", kAskTemplate, 0, 0, IDCANCEL},
      {"on OK", kAskTemplate, 1, 0, IDOK},
      {"in the field: the default, OK", kAskTemplate, 2, 0, IDOK},
      {"round to Cancel", kAskTemplate, 3, 0, IDCANCEL},
      {"on Cancel, said by the backend against our record", kAskTemplate, 1, IDCANCEL, IDCANCEL},
      {"in the field, said by the backend", kAskTemplate, 0, 101, IDOK},
      // OK, Go (marked default), the field.
      {"on OK: the focus outranks the mark", kMarkedDefault, 0, 0, IDOK},
      {"on the marked button", kMarkedDefault, 1, 0, 7},
      {"in the field: the marked button", kMarkedDefault, 2, 0, 7},
      {"in the field, said by the backend", kMarkedDefault, 0, 102, 7},
  };
  for (const EnterCase &c : cases) {
    SCOPED_TRACE(c.name);
    CAskDlg dlg(c.dialog);
    screen().ScriptDialog([&](HWND d) {
      for (int i = 0; i < c.tabs; ++i)
        screen().KeyDown(d, VK_TAB);
      if (c.reportedFocus)
        screen().KeyDownOnControl(d, c.reportedFocus, VK_RETURN);
      else
        screen().KeyDown(d, VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), c.expected);
  }
}

TEST_F(DialogTest, FocusStartsOnTheFirstTabStopAndTabMovesOn) {
  CAskDlg dlg;
  screen().ScriptDialog([&](HWND d) {
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDCANCEL));
    EXPECT_EQ(screen().Find(d)->focusedControl, IDCANCEL);
    // A key message made by hand and given straight to IsDialogMessageA, which must report it as
    // handled. The same message serves for all three steps: Cancel to OK, OK to the edit field,
    // and from there round to Cancel.
    MSG tab{};
    tab.hwnd = d;
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    EXPECT_TRUE(IsDialogMessageA(d, &tab));
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
    EXPECT_TRUE(IsDialogMessageA(d, &tab));
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 101)); // the group frame and the label are no stops
    EXPECT_TRUE(IsDialogMessageA(d, &tab));
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDCANCEL));
    screen().ClickButton(d, IDCANCEL);
  });
  dlg.DoModal();
  // The owner counts one activation, which comes from the end of the dialog.
  EXPECT_EQ(screen().Find(owner)->activations, 1);
}

TEST_F(DialogTest, TheOwnerIsDisabledMeanwhileAndActivatedAgainAfterwards) {
  int commandsDuring = 0;
  CAskDlg dlg;
  screen().ScriptDialog([&](HWND d) {
    // Messages for the owner keep flowing; its input does not.
    PostMessageA(owner, WM_COMMAND, 55, 0);
    // The owner is disabled at this moment, so the key must be dropped and not kept until it is
    // enabled again. The posted command above is no input and must arrive.
    screen().KeyDown(owner, 'A');
    screen().ClickButton(d, IDCANCEL);
  });
  dlg.DoModal();
  for (const auto &m : MessageLog())
    if (m.message == WM_COMMAND && m.wParam == 55)
      ++commandsDuring;
  EXPECT_EQ(commandsDuring, 1);
  // Both are gathered over the whole log, since other messages may stand between them and their
  // order is not the point.
  bool keySeen = false, reactivated = false;
  for (const auto &m : MessageLog()) {
    keySeen |= m.message == WM_KEYDOWN;
    reactivated |= m.message == WM_ACTIVATE && m.wParam == WA_ACTIVE;
  }
  EXPECT_FALSE(keySeen);
  EXPECT_TRUE(reactivated);
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// A dialog whose handlers all pass their messages to the default processing, as the class
// library's standard handlers do. The system's dialog default offers each message to the
// dialog procedure before its own processing; a class library that answers that offer by
// running the handler again loops until the stack runs out (closing any dialog did so).
// Such a re-entry is recorded here, and the loop broken, instead of crashing.
class CDefaultingDlg : public CDialog {
public:
  CDefaultingDlg() : CDialog(kAskTemplate) {}
  std::map<UINT, int> handled;
  std::vector<UINT> reentered;

protected:
  // Keeps a stack of the messages now being handled. The same message with the same parameters
  // found again on it is a re-entry: it is noted and answered with FALSE, so the default
  // processing goes on and the recursion ends. Different messages may nest, such as an erase sent
  // during a paint.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override {
    const Message m{message, wParam, lParam};
    for (const Message &outer : open_)
      if (outer == m) {
        reentered.push_back(message);
        return FALSE;
      }
    open_.push_back(m);
    const BOOL result = CDialog::OnWndMsg(message, wParam, lParam, pResult);
    open_.pop_back();
    // Counts only messages reported as handled, and only after the call has returned. A re-entry
    // has left above, so it never adds to the count.
    if (result)
      ++handled[message];
    return result;
  }

  DECLARE_MESSAGE_MAP()

private:
  using Message = std::tuple<UINT, WPARAM, LPARAM>;
  // The innermost message is last. Each push is matched by the pop after the base call, so the
  // stack is empty between top-level messages.
  std::vector<Message> open_;
};

// WM_NCDESTROY has no entry here, yet the test expects it to be counted once, so the base class
// itself has to report it as handled.
BEGIN_MESSAGE_MAP(CDefaultingDlg, CDialog)
ON_WM_ACTIVATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SYSCOMMAND()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(DialogTest, HandlersThatTakeTheDefaultRunOncePerMessage) {
  const Answer answers[] = {
      {"OK button", [](auto &s, HWND d) { s.ClickButton(d, IDOK); }, IDOK},
      {"Escape", [](auto &s, HWND d) { s.KeyDown(d, VK_ESCAPE); }, IDCANCEL},
      {"close box", [](auto &s, HWND d) { s.Close(d); }, IDCANCEL},
  };
  for (const auto &a : answers) {
    SCOPED_TRACE(a.name);
    CDefaultingDlg dlg;
    screen().ScriptDialog([&](HWND d) {
      InvalidateRect(d, nullptr, TRUE); // a paint with its erase before the answer
      // Paints at once. Without it the answer could close the dialog before the invalid area was
      // painted, and the counts of one paint and one erase would fail.
      UpdateWindow(d);
      a.act(screen(), d);
    });
    EXPECT_EQ(dlg.DoModal(), a.expected);
    EXPECT_EQ(dlg.reentered, std::vector<UINT>());
    EXPECT_EQ(dlg.handled[WM_DESTROY], 1);
    EXPECT_EQ(dlg.handled[WM_NCDESTROY], 1);
    EXPECT_EQ(dlg.handled[WM_PAINT], 1);
    EXPECT_EQ(dlg.handled[WM_ERASEBKGND], 1);
    // Only a lower limit, as a dialog can be told both of gaining and of losing the activation.
    EXPECT_GE(dlg.handled[WM_ACTIVATE], 1);
  }
}

// No script is set, so the backend has to cancel the dialog itself. The count lets other tests
// prove that each of their dialogs was answered by a script.
TEST_F(DialogTest, AnUnansweredDialogIsCancelledAndCounted) {
  CAskDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(screen().UnscriptedDialogs(), 1);
}

TEST_F(DialogTest, AMissingTemplateGivesMinusOne) {
  // No template is registered under this number. The result -1 differs from every answer a button
  // gives here.
  CDialog dlg(12345);
  EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(DialogTest, FileDialogPassesFilterFolderAndFlagsAndReturnsThePath) {
  // The filter string is a run of name and pattern pairs, with '|' after each part. These four
  // parts must reach the backend as two pairs, the closing '|' adding no empty third one.
  CFileDialog open(TRUE, "", nullptr, OFN_HIDEREADONLY, "Things (*.t)|*.t|All Files (*.*)|*.*|");
  open.m_ofn.lpstrInitialDir = "/tmp/somewhere";
  screen().ScriptFileDialog([&](const backend::FileDialogSpec &request) {
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.initialDirectory, "/tmp/somewhere");
    EXPECT_EQ(request.flags, DWORD(OFN_HIDEREADONLY));
    EXPECT_EQ(request.defaultExtension, "");
    EXPECT_EQ(request.filterIndex, 0);
    EXPECT_FALSE(IsWindowEnabled(owner));
    std::vector<std::pair<std::string, std::string>> filters = {{"Things (*.t)", "*.t"},
                                                                {"All Files (*.*)", "*.*"}};
    EXPECT_EQ(request.filters, filters);
    // A path stands for a chosen file and gives IDOK. The empty optional further down stands for a
    // cancelled dialog and gives IDCANCEL.
    return std::optional<std::string>("/tmp/somewhere/a file.t");
  });
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathName(), "/tmp/somewhere/a file.t");
  EXPECT_TRUE(IsWindowEnabled(owner));

  CFileDialog save(FALSE, "", nullptr, OFN_HIDEREADONLY, "X|*.x|");
  screen().ScriptFileDialog([](const backend::FileDialogSpec &request) {
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.initialDirectory, "");
    return std::optional<std::string>();
  });
  EXPECT_EQ(save.DoModal(), IDCANCEL);
}

} // namespace
