// CMainWindow, the main window: the program's only window and the owner of all its state. Its
// members are defined in the folders of what they do; each group below names its files.
#pragma once

#include "platform/classlib/afxwin.h"
#include "sim/objstruct.h"

class CMainWindow : public CFrameWnd {
public:
  explicit CMainWindow(LPCSTR lpcsIniFileName);
  ~CMainWindow() override;

  // Window life, frame cycle and input (app/mainwindow.cpp, app/mainwindow_input.cpp).
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnTimer(UINT nIDEvent);
  void OnSize(UINT nType, int cx, int cy);
  void OnActivate(UINT nState, CWnd *pWndOther, BOOL bMinimized);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMButtonDown(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnExit();

  // The motion step, command 1234 (sim/motionstep.cpp).
  void OnMoveObj();

  // The room fitted to a client area, and a new starting pattern in it (sim/roomlayout.cpp,
  // sim/startingpatterns.cpp).
  void LayoutRoom(int iWidth, int iHeight);
  void LoadInitialObj();

  // Frame rendering (render/framerender.cpp).
  BOOL OnEraseBkgnd(CDC *dc);
  void OnPaint();
  void DrawObj(CDC *dc);
  void DrawBorder(CDC *dc);
  void DrawFans(CDC *dc);
  void Delay(DWORD dwMs);

  // Settings: the file, and the Load, Save and Defaults commands (settings/settingsstore.cpp,
  // settings/loadsavedefaults.cpp).
  void LoadSettings(LPCSTR szFileName);
  void SaveSettings(LPCSTR szFileName);
  void OnDefaults();
  void OnFileLoad();
  void OnFileSave();

  // The commands that open a dialog, and the toggles (ui/dialogcommands.cpp,
  // ui/togglecommands.cpp).
  void OnDelay();
  void OnTrails();
  void OnBorder();
  void OnFansLeft();
  void OnFansRight();
  void OnFansLeftRange();
  void OnFansRightRange();
  void OnBalls();
  void OnColour();
  void OnGravity();
  void OnAuto();
  void OnAbout();

  // Menu and simulation control (ui/menucontrol.cpp).
  void OnNew();
  void OnStop();
  void UpdateCheckBoxes();
  void UpdateMenus();

  // The state, in declaration order; the constructor and the first layout give the values.
  bool bInit{};                 // the next erase lays out a new simulation
  bool bStop{};                 // the step asks for no next frame
  bool bBorder{};               // border and fans are drawn
  bool bFirstPaint{};           // set at construction, never read
  COLORREF crBackGroundColor{}; // background and room: black
  COLORREF crBorderColor{};     // fans: white
  int xmax{};                   // client width at the last layout
  int ymax{};                   // client height at the last layout
  int xmin{};                   // always 0
  int ymin{};                   // always 0
  int xmid{};                   // xmax / 2
  int ymid{};                   // ymax / 2
  int iLeft{};                  // left wall: 5
  int iRight{};                 // right wall: xmax - iRightFanWidth
  int iTop{};                   // ceiling: 5
  int iBottom{};                // floor: ymax - iLeftFanWidth
  float fTime{};                // simulated time per step: 0.05
  float fTimeSqr{};             // fTime squared
  float fXAccel{};              // the right fan's airflow; negative blows left
  float fYAccel{};              // the left fan's airflow; negative blows up
  float fGravity{};             // positive pulls down
  int iIteration{};             // step counter, 0 to 32766
  int iLeftFanOn{};             // 1 on, 0 off
  int iRightFanOn{};
  int iLeftFanBlowRangeFwd{};  // 0 to 10: upward strength
  int iLeftFanBlowRangeRev{};  // 0 to 10: downward strength
  int iRightFanBlowRangeFwd{}; // 0 to 10: leftward strength
  int iRightFanBlowRangeRev{}; // 0 to 10: rightward strength
  int iLeftFanDiam{};          // length of the left fan along the floor
  int iRightFanDiam{};         // length of the right fan along the right wall
  int iNumBalls{};             // balls in play, 1 to 10000
  int iDelay{};                // frame hold, milliseconds
  int iColour{};               // colours in use, 1 to 7
  int iLeftFanXpos{};          // right end of the left fan, exclusive
  int iRightFanYpos{};         // top end of the right fan
  int iLeftFanWidth{};         // thickness of the left fan, at least 5
  int iRightFanWidth{};        // thickness of the right fan, at least 5
  bool bTrails{};              // the room is not cleared between frames
  CString csIniFileName{};     // this run's settings file
  DWORD dwStartTime{};         // tick count of the layout or of the last Auto change
  DWORD dwAutoChangeTime{};    // milliseconds to the next automatic New; 0 for never
  UINT uiWaitMouseSettle{};    // mouse moves the full-screen saver still tolerates
  UINT uiTimerId{};            // the start-up timer
  CBrush *cbClearBackground{}; // a brush of the background colour, owned, unused by drawing
  Obj_Struct sObj[10000]{};    // the balls; the first iNumBalls are in play

private:
  BOOL PreCreateWindow(CREATESTRUCT &cs) override;
  BOOL DestroyWindow() override;

  DECLARE_MESSAGE_MAP()
};
