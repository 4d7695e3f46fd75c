// The class library: message-map dispatch and chaining, Default, frame close handling, and the
// run loop ending with the main window.
#include "platform/classlib/afxwin.h"
#include "tests/support/headless_fixture.h"

namespace {

// The trace the handlers write, in order of their calls. It is a global because the entry
// "deleted" comes from the frame's destructor and has to be read after the frame is gone.
std::vector<std::string> g_calls;

class CBaseTestWnd : public CFrameWnd {
public:
  void OnCommandFromBase() { g_calls.push_back("base command"); }
  // CDerivedTestWnd has no size entry in its own map, so WM_SIZE gets here only through the chain
  // to the base map.
  void OnSize(UINT nType, int cx, int cy) {
    g_calls.push_back("base size " + std::to_string(cx) + "x" + std::to_string(cy));
    CFrameWnd::OnSize(nType, cx, cy);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTestWnd, CFrameWnd)
ON_COMMAND(100, OnCommandFromBase)
ON_COMMAND(101, OnCommandFromBase)
ON_WM_SIZE()
END_MESSAGE_MAP()

class CDerivedTestWnd : public CBaseTestWnd {
public:
  ~CDerivedTestWnd() override { g_calls.push_back("deleted"); }
  void OnOwnCommand() { g_calls.push_back("derived command"); }
  void OnCloseYourself() {
    DestroyWindow();
    g_calls.push_back("handler done"); // the object is still whole here
  }
  int OnCreate(LPCREATESTRUCT cs) {
    g_calls.push_back("create");
    return CFrameWnd::OnCreate(cs);
  }
  // Records that a close arrives through the virtual function. A path that destroyed the window by
  // its handle alone would leave no entry.
  BOOL DestroyWindow() override {
    g_calls.push_back("virtual destroy");
    return CFrameWnd::DestroyWindow();
  }
  DECLARE_MESSAGE_MAP()
};

// Command 101 stands in both maps, 100 only in the base map and 102 in neither. So the dispatch
// test can tell overriding, chaining and the default apart.
BEGIN_MESSAGE_MAP(CDerivedTestWnd, CBaseTestWnd)
ON_COMMAND(101, OnOwnCommand)
ON_COMMAND(103, OnCloseYourself)
ON_WM_CREATE()
END_MESSAGE_MAP()

class ClassLibTest : public HeadlessTest {
protected:
  // The trace is cleared before the window is made, so the entries of its creation stay for the
  // first test. The fixture doesn't delete the frame: destroying the window does that, and a
  // second delete would free it twice.
  void SetUp() override {
    HeadlessTest::SetUp();
    g_calls.clear();
    screen().SetScreen(200, 150, 200, 150);
    wnd = new CDerivedTestWnd;
    ASSERT_TRUE(
        wnd->CreateEx(0, nullptr, "test", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
    // Kept apart from the object, since wnd dangles once the window is destroyed and the tests
    // still ask IsWindow about the handle.
    hwnd = wnd->m_hWnd;
  }
  CDerivedTestWnd *wnd = nullptr;
  HWND hwnd = nullptr;
};

TEST_F(ClassLibTest, CreationReachesTheHandlersOfTheMapChain) {
  std::vector<std::string> expected = {"create", "base size 40x30"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_EQ(CWnd::FromHandle(hwnd), wnd);
}

TEST_F(ClassLibTest, CommandsGoToTheMostDerivedEntryAndUnmappedOnesToTheDefault) {
  g_calls.clear();
  SendMessageA(hwnd, WM_COMMAND, 100, 0);
  SendMessageA(hwnd, WM_COMMAND, 101, 0);
  SendMessageA(hwnd, WM_COMMAND, 102, 0);
  std::vector<std::string> expected = {"base command", "derived command"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(ClassLibTest, CloseGoesThroughTheVirtualDestroyAndDeletesTheFrame) {
  g_calls.clear();
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  std::vector<std::string> expected = {"virtual destroy", "deleted"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

TEST_F(ClassLibTest, AFrameDestroyedInsideItsOwnHandlerIsDeletedAfterTheHandler) {
  g_calls.clear();
  // Posted, not sent, so the handler runs from the message loop. The frame may be deleted only
  // once the handler has returned, because OnCloseYourself still runs in that object after
  // DestroyWindow.
  PostMessageA(hwnd, WM_COMMAND, 103, 0);
  Pump();
  std::vector<std::string> expected = {"virtual destroy", "handler done", "deleted"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ClassLibTest, DestroyingTheMainWindowEndsRun) {
  CWinApp app;
  app.m_pMainWnd = wnd;
  // Closes before Run starts, so the loop finds the close waiting and ends without further input.
  screen().Close(hwnd);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ClassLibTest, RunWithoutAMainWindowEndsAtOnce) {
  CWinApp app;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(ClassLibTest, AttachWrapsAForeignWindowAndFailsForNull) {
  CWnd host;
  EXPECT_FALSE(host.Attach(nullptr));
  screen().AddHostWindow(0x2a00007, RECT{10, 20, 330, 260});
  HWND foreign = reinterpret_cast<HWND>(uintptr_t(0x2a00007));
  EXPECT_TRUE(IsWindow(foreign));
  EXPECT_TRUE(host.Attach(foreign));
  RECT r;
  host.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 320);
  EXPECT_EQ(r.bottom - r.top, 240);
  // Gives the handle back before the wrapper goes out of scope, as the window was not created by
  // it.
  host.Detach();
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(uintptr_t(0x2a00008))));
}

TEST(CStringTest, FindMidAndInPlaceChanges) {
  CString s("C:\\dir\\saver.scr /p:1234");
  EXPECT_EQ(s.Find("/p:"), 17);
  EXPECT_EQ(s.Find("/s:"), -1);
  // Index 19 is the colon: "/p:" starts at 17, and its third character is 17 + 2. The number then
  // starts at 20, where Mid(20) reads it.
  s.SetAt(19, ' ');
  EXPECT_EQ(s, "C:\\dir\\saver.scr /p 1234");
  EXPECT_EQ(s.Mid(17, 2), "/p");
  EXPECT_EQ(s.Mid(20), "1234");
  // A start beyond the end of the 24 characters gives an empty string instead of failing.
  EXPECT_EQ(s.Mid(99), "");
  EXPECT_EQ(s.ReverseFind('\\'), 6);
  CString t;
  t += "ab";
  t += 'c';
  EXPECT_EQ(t.GetLength(), 3);
  EXPECT_EQ(CString(nullptr), "");
}

} // namespace
