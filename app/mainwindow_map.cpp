// The main window's message map: every message or command it handles, and its handler.
#include "sim/mainwindow.h"
#include "ui/commandids.h"

// clang-format off
BEGIN_MESSAGE_MAP(CMainWindow, CFrameWnd)
  ON_COMMAND(ID_EXIT, OnExit)
  ON_COMMAND(ID_NEW, OnNew)
  ON_COMMAND(ID_STOP, OnStop)
  ON_COMMAND(ID_MOVE_OBJ, OnMoveObj)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_ACTIVATE()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_TIMER()
  ON_WM_SYSKEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_MBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()
// clang-format on
