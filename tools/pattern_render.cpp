#include "tools/pattern_render.h"

#include "platform/api/startup.h"
#include "platform/api/windows.h"
#include "res/commandids.h"
#include "runtime/random.h"
#include "sim/runmode.h"

namespace {

// Dispatches until the window's next paint has been handled; what that paint posts stays
// queued.
void PumpThroughPaint() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&msg);
    if (msg.message == WM_PAINT)
      return;
  }
}

// Runs the step that the paint just posted, the way the program's own loop would.
void RunPostedStep() {
  MSG msg;
  if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == WM_COMMAND &&
      msg.wParam == ID_MOVE_OBJ) {
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    DispatchMessageA(&msg);
  }
}

} // namespace

CMainWindow *RenderPattern(backend::HeadlessBackend &screen, const PatternOptions &o,
                           int selector) {
  platform::ResetState();
  bScreenSaverMode = true; // full screen, no menu, nothing saved at the end
  // The saver's clock rule picks the pattern: second = 2 x selector.
  SYSTEMTIME st{};
  st.wYear = 2026;
  st.wMonth = 1;
  st.wDay = 1;
  st.wSecond = WORD(selector * 2);
  screen.SetLocalTime(st);
  screen.SetScreen(o.width, o.height, o.width, o.height);
  auto *w = new CMainWindow("/nonexistent/ravelon-gallery/Ravelon.ini");
  w->iNumBalls = o.balls;
  w->iColour = o.colours;
  crt::srand(unsigned(1000 + selector)); // the same pictures every run
  PumpThroughPaint();                    // erase with the layout, paint
  if (o.steps == 0)
    return w;      // the step the paint posted never runs
  RunPostedStep(); // the first of the steps
  for (int i = 1; i < o.steps; ++i)
    SendMessageA(w->m_hWnd, WM_COMMAND, ID_MOVE_OBJ, 0);
  InvalidateRect(w->m_hWnd, nullptr, FALSE);
  PumpThroughPaint();
  return w;
}
