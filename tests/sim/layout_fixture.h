// A main window on the in-memory backend whose room and balls a test lays out directly, with
// the generator's values given by the test.
#pragma once

#include <vector>

#include "app/cmainwindow.h"
#include "sim/runmode.h"
#include "tests/support/headless_fixture.h"

class LayoutTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    w = new CMainWindow("/nonexistent/dir/Ravelon.ini"); // deletes itself when destroyed
  }
  void TearDown() override {
    bPreviewMode = bScreenSaverMode = false; // the window closes as an application's
    HeadlessTest::TearDown();
  }

  // Fits the room to width x height and lays out iNumBalls balls in iColour colours, the
  // generator giving `draws` and then `fill`; returns how many values were drawn.
  size_t Layout(int width, int height, int iNumBalls, int iColour, std::vector<int> draws,
                int fill = 0) {
    ScriptedRand rand(std::move(draws), fill);
    w->LayoutRoom(width, height);
    w->iNumBalls = iNumBalls;
    w->iColour = iColour;
    w->LoadInitialObj();
    return rand.Drawn();
  }

  // The pattern selector followed by each ball's draws in turn.
  static std::vector<int> Script(int selector, const std::vector<std::vector<int>> &balls) {
    std::vector<int> draws{selector};
    for (const auto &ball : balls)
      draws.insert(draws.end(), ball.begin(), ball.end());
    return draws;
  }

  const Obj_Struct &Ball(int i) const { return w->sObj[i]; }

  CMainWindow *w = nullptr;
};

// The ball colours as COLORREF values (red + green * 256 + blue * 65536).
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
