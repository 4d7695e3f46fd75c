// A small animated frame window: each paint draws a square one step further along and posts
// itself a command; the command invalidates, so the next paint follows. After a given number of
// frames it closes itself the way the close button would.
#pragma once

#include <functional>

#include "platform/classlib/afxwin.h"

class CDemoFrame : public CFrameWnd {
public:
  static constexpr COLORREF kSquare = RGB(255, 128, 0);
  static constexpr int kSide = 4;

  explicit CDemoFrame(int frames) : frames_(frames) {}
  int painted = 0;
  int commands = 0;
  bool *deleted = nullptr;
  int *paintCount = nullptr; // outlives the frame
  // Called at each step, once the paint before it is on the screen: a test looks at it there.
  std::function<void()> onStep;

  ~CDemoFrame() override {
    if (deleted)
      *deleted = true;
  }
  void OnPaint();
  void OnStep();
  DECLARE_MESSAGE_MAP()

private:
  int frames_;
};
