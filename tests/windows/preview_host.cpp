// A screen-saver settings window in small: a top-level window with a borderless preview area,
// in which it starts the saver with /p and the area's handle, as the platform's host does. It
// checks the saver's child window from the Windows side, then closes and checks that the saver
// ends with it. Prints one line per check; the exit status is 0 only when all passed.
//
//   ravelon-preview-host.exe PATH-OF-RAVELON.SCR
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kAreaWidth = 152, kAreaHeight = 112; // the size of the classic preview monitor
// Both limits are written out again in the texts of the checks below ("none within 20 s", "within
// 5 s"), so change them together.
constexpr DWORD kChildWaitMs = 20000;
constexpr DWORD kEndWaitMs = 5000;

int g_failures = 0;

// Records one result and carries on: a failed check only raises g_failures, which main turns into
// the exit status at the end. An empty seen drops the parentheses too. The flush gets each line
// out even if this process is ended before it returns.
void Check(bool ok, const char *what, const std::string &seen) {
  std::printf("%s: %s%s%s%s\n", ok ? "ok" : "FAIL", what, seen.empty() ? "" : " (", seen.c_str(),
              seen.empty() ? "" : ")");
  std::fflush(stdout);
  g_failures += ok ? 0 : 1;
}

// Keeps our windows answering while we wait: the saver's child sends its parent messages.
void Pump(DWORD ms) {
  // The unsigned difference of two tick counts stays right when the counter wraps to zero. The
  // queue is emptied at least once, even for 0 ms.
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // With no handles to wait on, this sleeps until a message comes or 20 ms pass, so Pump can
    // overrun ms by about that much.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  } while (GetTickCount() - start < ms);
}

LRESULT CALLBACK AreaProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::string Hex(unsigned long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%08lX", value);
  return text;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ravelon-preview-host PATH-OF-RAVELON.SCR\n");
    return 2;
  }
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA area{};
  area.lpfnWndProc = AreaProc;
  area.hInstance = instance;
  area.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  area.lpszClassName = "RavelonPreviewArea";
  RegisterClassA(&area);
  const HWND top =
      CreateWindowExA(0, "RavelonPreviewArea", "Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                      50, 400, 300, nullptr, nullptr, instance, nullptr);
  // Without a border the area's client size is its whole size, 152 by 112, which is what the
  // saver's window is measured against later.
  const HWND host = CreateWindowExA(0, "RavelonPreviewArea", "", WS_CHILD | WS_VISIBLE, 20, 20,
                                    kAreaWidth, kAreaHeight, top, nullptr, instance, nullptr);
  if (!top || !host) {
    std::printf("FAIL: cannot make the host's windows\n");
    return 1;
  }
  Pump(100);

  // The quotes keep a path with spaces in one argument. The handle goes as a decimal number:
  // 0x10052 becomes 65618.
  std::string command =
      "\"" + std::string(argv[1]) + "\" /p " + std::to_string(reinterpret_cast<UINT_PTR>(host));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The program name is null, so Windows takes the program from the quoted start of the command
  // line.
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::printf("FAIL: cannot start %s (error %lu)\n", command.c_str(), GetLastError());
    return 1;
  }
  std::printf("started: %s\n", command.c_str());

  HWND child = nullptr;
  // Time is counted in nominal steps of 50 ms, at most 400 tries, and the wait ends at the first
  // child found.
  for (DWORD waited = 0; !child && waited < kChildWaitMs; waited += 50) {
    child = FindWindowExA(host, nullptr, nullptr, nullptr);
    if (!child)
      Pump(50);
  }
  Check(child != nullptr, "a child window appears in the preview area",
        child ? Hex(reinterpret_cast<UINT_PTR>(child)) : "none within 20 s");
  if (child) {
    Pump(500); // past the saver's start, so that what follows is its settled state
    // The search goes on from the sibling after child, so null means that no other follows it.
    Check(FindWindowExA(host, child, nullptr, nullptr) == nullptr, "it is the only child", "");
    DWORD pid = 0;
    GetWindowThreadProcessId(child, &pid);
    Check(pid == process.dwProcessId, "the child is the saver's",
          "process " + std::to_string(pid) + ", saver " + std::to_string(process.dwProcessId));
    char name[256] = "";
    GetClassNameA(child, name, sizeof name);
    Check(std::string(name) == "AfxWnd", "its class is AfxWnd", name);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    // Only these bits are compared; others are let through. A style of 0x54000000, with
    // WS_CLIPSIBLINGS added, still gives 0x50000000 under the mask and passes.
    const LONG kinds = WS_CHILD | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_BORDER;
    Check((style & kinds) == (WS_CHILD | WS_VISIBLE),
          "its style is WS_CHILD and WS_VISIBLE, no caption, frame or border", Hex(style));
    Check(GetWindowLongA(child, GWL_EXSTYLE) == 0, "its extended style is 0",
          Hex(GetWindowLongA(child, GWL_EXSTYLE)));
    RECT rect{};
    GetWindowRect(child, &rect);
    // Treats the rectangle as two points and turns them from screen into preview-area coordinates,
    // so a window that fills the area reads 0,0 to 152,112.
    MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT *>(&rect), 2);
    RECT client{};
    GetClientRect(host, &client);
    const std::string seen =
        std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) +
        " at " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "; the area is " +
        std::to_string(client.right) + "x" + std::to_string(client.bottom);
    Check(rect.left == 0 && rect.top == 0 && rect.right == client.right &&
              rect.bottom == client.bottom,
          "it fills the preview area", seen);
    // A zero timeout only asks for the state: WAIT_TIMEOUT means the process has not ended. This
    // has to come before the host's window is destroyed.
    Check(WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT,
          "the saver runs while its host is there", "");
  }

  // Destroying the top-level window takes the preview area, its child, with it; that is the
  // saver's cue to end.
  DestroyWindow(top);
  DWORD end = WAIT_TIMEOUT;
  for (DWORD waited = 0; end == WAIT_TIMEOUT && waited < kEndWaitMs; waited += 50) {
    end = WaitForSingleObject(process.hProcess, 0);
    if (end == WAIT_TIMEOUT)
      Pump(50);
  }
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process.hProcess, &code);
  // The exit code is only reported, not judged: any code passes if the process ended in time.
  Check(end == WAIT_OBJECT_0, "the saver ends within 5 s of its host's window",
        end == WAIT_OBJECT_0 ? "exit code " + std::to_string(code) : "still running");
  // A saver that outlives the wait is ended by force, so that none is left running after the test.
  if (end != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::printf("%s\n", g_failures ? "preview host: FAILED" : "preview host: passed");
  return g_failures ? 1 : 0;
}
