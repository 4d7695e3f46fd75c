// Start-up: the command line's switch decides the run mode, the window made for it (or none,
// with a beep for a bad preview host) and the settings file the run loads and saves.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/cmainwindow.h"
#include "app/theapp.h"
#include "platform/api/startup.h"
#include "sim/runmode.h"
#include "tests/settings/tempdir.h"
#include "tests/support/headless_fixture.h"

namespace {

constexpr uintptr_t kHost = 4242;
const RECT kHostRect{100, 50, 252, 162}; // 152 x 112, frame included

// A settings file that says which folder it came from.
std::string FileWithBalls(int balls) {
  return "[CurrentSettings]\r\nBallCount=" + std::to_string(balls) + "\r\n";
}
constexpr int kWindowsDirBalls = 111;
constexpr int kCurrentDirBalls = 222;

class StartupTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    savedLine_ = GetCommandLineA();
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"))
      savedXdg_ = xdg;
    savedCwd_ = std::filesystem::current_path();
    std::filesystem::create_directories(root_.Path("config/ravelon"));
    std::filesystem::create_directories(root_.Path("current"));
    SetConfigHome(root_.Path("config"));
    SetCurrentDir(root_.Path("current"));
    winDir_ = std::filesystem::canonical(root_.Path("config/ravelon")).string();
    curDir_ = std::filesystem::current_path().string();
    root_.Write("config/ravelon/Ravelon.ini", FileWithBalls(kWindowsDirBalls));
    root_.Write("current/Ravelon.ini", FileWithBalls(kCurrentDirBalls));
    screen().SetScreen(800, 600, 780, 540);
    screen().AddHostWindow(kHost, kHostRect);
  }

  void TearDown() override {
    HeadlessTest::TearDown(); // any main window goes while the application object lives
    delete app_.cwp;          // the program keeps it to the end; a test lets it go
    app_.cwp = nullptr;
    if (savedXdg_)
      setenv("XDG_CONFIG_HOME", savedXdg_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    std::filesystem::current_path(savedCwd_);
    platform::SetCommandLineText(savedLine_.c_str());
  }

  // The Windows directory is the saver's folder in the configuration folder.
  static void SetConfigHome(const std::string &dir) { setenv("XDG_CONFIG_HOME", dir.c_str(), 1); }
  static void SetCurrentDir(const std::string &dir) { ASSERT_EQ(chdir(dir.c_str()), 0) << dir; }

  BOOL Start(const char *line) {
    platform::SetCommandLineText(line);
    return app_.InitInstance();
  }
  CMainWindow *Main() { return static_cast<CMainWindow *>(app_.m_pMainWnd); }
  std::string IniFile() { return Main() ? std::string(Main()->csIniFileName) : ""; }

  // Neither settings file changed, and nothing new appeared beside them.
  void ExpectFilesUntouched() {
    EXPECT_EQ(root_.Read("config/ravelon/Ravelon.ini"), FileWithBalls(kWindowsDirBalls));
    EXPECT_EQ(root_.Read("current/Ravelon.ini"), FileWithBalls(kCurrentDirBalls));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_.Path("config/ravelon")), {}),
              1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_.Path("current")), {}), 1);
  }

  CTheApp app_;
  TempDir root_;
  std::string winDir_, curDir_;

private:
  std::string savedLine_;
  std::optional<std::string> savedXdg_;
  std::filesystem::path savedCwd_;
};

enum class Mode { None, Application, Configuration, Preview, Saver };
enum class Dir { None, Windows, Current };

struct SwitchCase {
  const char *name;
  const char *line;
  BOOL result;
  Mode flags;  // which run-mode flag is set (None: none; Application too)
  bool window; // a main window was made
  int beeps;
  Dir settings;
  uintptr_t parent; // hParent afterwards
};

class Switches : public StartupTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, ChooseTheRunModeTheWindowAndTheSettingsFile) {
  const SwitchCase &c = GetParam();
  EXPECT_EQ(Start(c.line), c.result);

  EXPECT_EQ(bConfigScreenSaverMode, c.flags == Mode::Configuration);
  EXPECT_EQ(bPreviewMode, c.flags == Mode::Preview);
  EXPECT_EQ(bScreenSaverMode, c.flags == Mode::Saver);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(hParent), c.parent);
  EXPECT_EQ(screen().Beeps(), c.beeps);
  ASSERT_EQ(Main() != nullptr, c.window);
  if (!c.window) {
    ExpectFilesUntouched();
    EXPECT_EQ(app_.cwp, nullptr);
    return;
  }
  HWND h = Main()->m_hWnd;
  ASSERT_TRUE(IsWindow(h));
  const auto *native = screen().Find(h);
  ASSERT_NE(native, nullptr);
  EXPECT_TRUE(native->shown);

  const std::string dir = c.settings == Dir::Windows ? winDir_ : curDir_;
  EXPECT_EQ(IniFile(), dir + "\\Ravelon.ini");
  EXPECT_EQ(Main()->iNumBalls,
            c.settings == Dir::Windows ? kWindowsDirBalls : kCurrentDirBalls); // loaded from it

  switch (c.flags) {
  case Mode::Preview:
    EXPECT_EQ(native->kind, backend::WindowKind::ForeignChild);
    EXPECT_EQ(native->foreignParent, kHost);
    EXPECT_EQ(native->width, 152);
    EXPECT_EQ(native->height, 112);
    EXPECT_TRUE(native->menuBar.empty());
    EXPECT_TRUE(screen().CursorVisible());
    break;
  case Mode::Saver:
    EXPECT_EQ(native->kind, backend::WindowKind::Popup);
    EXPECT_TRUE(native->topmost);
    EXPECT_EQ(native->width, 800);
    EXPECT_EQ(native->height, 600);
    EXPECT_TRUE(native->menuBar.empty());
    EXPECT_FALSE(screen().CursorVisible());
    break;
  default:
    EXPECT_EQ(native->kind, backend::WindowKind::TopLevel);
    EXPECT_FALSE(native->topmost);
    EXPECT_EQ(native->title, "Ravelon");
    EXPECT_EQ(native->width, 780);
    EXPECT_EQ(native->height, 540);
    EXPECT_FALSE(native->menuBar.empty());
    EXPECT_TRUE(screen().CursorVisible());
    break;
  }
  EXPECT_EQ(native->x, 0);
  EXPECT_EQ(native->y, 0);
  ExpectFilesUntouched(); // loading writes nothing
}

constexpr SwitchCase Preview(const char *name, const char *line) {
  return SwitchCase{name, line, TRUE, Mode::Preview, true, 0, Dir::Windows, kHost};
}
constexpr SwitchCase NoPreview(const char *name, const char *line, uintptr_t parent) {
  return SwitchCase{name, line, TRUE, Mode::Preview, false, 1, Dir::None, parent};
}
constexpr SwitchCase Config(const char *name, const char *line) {
  return SwitchCase{name, line, TRUE, Mode::Configuration, true, 0, Dir::Windows, 0};
}
constexpr SwitchCase Saver(const char *name, const char *line) {
  return SwitchCase{name, line, TRUE, Mode::Saver, true, 0, Dir::Windows, 0};
}
constexpr SwitchCase Application(const char *name, const char *line) {
  return SwitchCase{name, line, TRUE, Mode::None, true, 0, Dir::Current, 0};
}
constexpr SwitchCase Password(const char *name, const char *line) {
  return SwitchCase{name, line, FALSE, Mode::None, false, 0, Dir::None, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Startup, Switches,
    ::testing::Values(Preview("PreviewColon", "/usr/bin/ravelon /p:4242"),
                      Preview("PreviewSpace", "/usr/bin/ravelon /p 4242"),
                      Preview("ListColon", "/usr/bin/ravelon /l:4242"),
                      Preview("ListSpace", "/usr/bin/ravelon /l 4242"),
                      Preview("PreviewNumberWithSignAndTail", "/usr/bin/ravelon /p +4242x"),
                      Preview("PreviewExtraParameters", "/usr/bin/ravelon /p 4242 /s"),
                      Config("ConfigColonWithNumber", "/usr/bin/ravelon /c:1234"),
                      Config("Config", "/usr/bin/ravelon /c"),
                      Password("PasswordColonWithNumber", "/usr/bin/ravelon /a:1234"),
                      Password("Password", "/usr/bin/ravelon /a"),
                      Saver("SaverColonWithNothingAfter", "/usr/bin/ravelon /s:"),
                      Saver("Saver", "/usr/bin/ravelon /s"),
                      Saver("SaverQuotedProgramPath", R"("/opt/my apps/ravelon" /s)"),
                      Application("SaverInCapitals", "/usr/bin/ravelon /S"),
                      Application("DashS", "/usr/bin/ravelon -s"),
                      Application("NoParameter", "/usr/bin/ravelon"),
                      Application("SwitchAfterParameter2", "/usr/bin/ravelon x /s"),
                      // One space at the start of the parameters is skipped; a second one is an
                      // empty parameter 2.
                      Saver("TwoSpacesBeforeTheSwitch", "/usr/bin/ravelon  /s"),
                      Application("ThreeSpacesBeforeTheSwitch", "/usr/bin/ravelon   /s"),
                      Application("UnknownSwitch", "/usr/bin/ravelon /x"),
                      // The first "/s:" anywhere changes, the program part included: here it splits
                      // the program part, and parameter 2 becomes "/ravelon".
                      Application("ColonFormInTheProgramPart", "/opt/s:/ravelon /s"),
                      NoPreview("PreviewWithoutNumber", "/usr/bin/ravelon /p", 0),
                      NoPreview("PreviewNotANumber", "/usr/bin/ravelon /p abc", 0),
                      NoPreview("PreviewDeadId", "/usr/bin/ravelon /p 999", 999),
                      NoPreview("ListDeadId", "/usr/bin/ravelon /l:999", 999)),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartupTest, PreviewAttachesTheHostAndTakesItsOuterSize) {
  ASSERT_TRUE(Start("/usr/bin/ravelon /p 4242"));
  EXPECT_EQ(rPreviewRect.left, 0);
  EXPECT_EQ(rPreviewRect.top, 0);
  EXPECT_EQ(rPreviewRect.right, 152);
  EXPECT_EQ(rPreviewRect.bottom, 112);
  ASSERT_NE(app_.cwp, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(app_.cwp->m_hWnd), kHost);
  EXPECT_EQ(GetParent(Main()->m_hWnd), reinterpret_cast<HWND>(kHost));
  EXPECT_EQ(app_.cw, nullptr); // never set
}

struct EndCase {
  const char *name;
  const char *line;
  std::function<void(backend::HeadlessBackend &, HWND)> end;
};

class ProgramEnd : public StartupTest, public ::testing::WithParamInterface<EndCase> {};

// The program's own loop ends once the main window is gone. (Waiting in the headless backend
// with nothing left that could wake it throws, so a loop that misses its end fails here.)
TEST_P(ProgramEnd, RunReturnsOnceTheMainWindowIsGone) {
  const EndCase &c = GetParam();
  ASSERT_TRUE(Start(c.line));
  HWND h = Main()->m_hWnd;
  Pump(); // the first frame
  c.end(screen(), h);
  int code = -1;
  EXPECT_NO_THROW(code = app_.Run());
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, ProgramEnd,
    ::testing::Values(EndCase{"ApplicationExit", "/usr/bin/ravelon",
                              [](auto &s, HWND h) { s.PickMenu(h, 51684); }},
                      EndCase{"ConfigurationCloseButton", "/usr/bin/ravelon /c",
                              [](auto &s, HWND h) { s.Close(h); }},
                      EndCase{"SaverKey", "/usr/bin/ravelon /s",
                              [](auto &s, HWND h) { s.KeyDown(h, 'X'); }},
                      EndCase{"PreviewHostDestroyed", "/usr/bin/ravelon /p 4242",
                              [](auto &s, HWND) { s.RemoveHostWindow(kHost); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartupTest, ThePreviewEndsWithItsHostWithoutSaving) {
  ASSERT_TRUE(Start("/usr/bin/ravelon /p 4242"));
  HWND h = Main()->m_hWnd;
  Main()->iNumBalls = 555;
  screen().RemoveHostWindow(kHost);
  Pump();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  ExpectFilesUntouched();
}

TEST_F(StartupTest, TheSaverHidesTheCursorWhileItsWindowExists) {
  ASSERT_TRUE(Start("/usr/bin/ravelon /s"));
  HWND h = Main()->m_hWnd;
  Pump();
  EXPECT_FALSE(screen().CursorVisible());
  screen().KeyDown(h, VK_SPACE);
  Pump();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  EXPECT_TRUE(screen().CursorVisible());
  ExpectFilesUntouched(); // the saver saves nothing
}

TEST_F(StartupTest, ConfigurationSavesToTheSaversFile) {
  ASSERT_TRUE(Start("/usr/bin/ravelon /c"));
  Main()->iNumBalls = 333;
  screen().Close(Main()->m_hWnd);
  Pump();
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  const auto bytes = root_.Read("config/ravelon/Ravelon.ini");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("BallCount=333\r\n"), std::string::npos);
  EXPECT_EQ(root_.Read("current/Ravelon.ini"), FileWithBalls(kCurrentDirBalls));
}

TEST_F(StartupTest, ApplicationSavesToTheCurrentDirectorysFile) {
  ASSERT_TRUE(Start("/usr/bin/ravelon"));
  Main()->iNumBalls = 444;
  screen().Close(Main()->m_hWnd);
  Pump();
  const auto bytes = root_.Read("current/Ravelon.ini");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("BallCount=444\r\n"), std::string::npos);
  EXPECT_EQ(root_.Read("config/ravelon/Ravelon.ini"), FileWithBalls(kWindowsDirBalls));
}

// An XDG_CONFIG_HOME that is unset, empty or relative is not used (relative paths are to be
// ignored): the folder is ~/.config/ravelon.
TEST_F(StartupTest, TheWindowsDirectoryFallsBackToTheHomeConfigFolder) {
  const char *home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  setenv("HOME", root_.path().c_str(), 1);
  for (const char *xdg : {static_cast<const char *>(nullptr), "", "relative/config"}) {
    if (xdg)
      setenv("XDG_CONFIG_HOME", xdg, 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    const bool ok = Start("/usr/bin/ravelon /s");
    EXPECT_TRUE(ok);
    EXPECT_EQ(IniFile(), root_.path() + "/.config/ravelon\\Ravelon.ini") << (xdg ? xdg : "(unset)");
    if (Main())
      ::DestroyWindow(Main()->m_hWnd);
  }
  if (home)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

// A root folder keeps its separator, and the file name is appended as it is: two separators.
// The saver's folder is never a root, even in a configuration folder that is one.
TEST_F(StartupTest, ARootDirectoryGivesTwoSeparators) {
  char szDir[260] = "";
  SetConfigHome("/");
  ASSERT_EQ(GetWindowsDirectoryA(szDir, 260), 8u);
  EXPECT_STREQ(szDir, "/ravelon");
  ASSERT_TRUE(Start("/usr/bin/ravelon /s"));
  EXPECT_EQ(IniFile(), "/ravelon\\Ravelon.ini");
  ::DestroyWindow(Main()->m_hWnd); // no save: nothing is written at the root

  SetCurrentDir("/");
  ASSERT_EQ(GetCurrentDirectoryA(260, szDir), 1u);
  EXPECT_STREQ(szDir, "/");
  bScreenSaverMode = false;
  ASSERT_TRUE(Start("/usr/bin/ravelon"));
  EXPECT_EQ(IniFile(), "/\\Ravelon.ini");
}

// A fresh account has no configuration folder yet: configuration mode makes it and the saver's
// folder in it for its save.
TEST_F(StartupTest, ConfigurationSavesIntoAConfigurationFolderNotYetMade) {
  SetConfigHome(root_.Path("fresh/config"));
  ASSERT_TRUE(Start("/usr/bin/ravelon /c"));
  Main()->iNumBalls = 333;
  screen().Close(Main()->m_hWnd);
  Pump();
  const auto bytes = root_.Read("fresh/config/ravelon/Ravelon.ini");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("BallCount=333\r\n"), std::string::npos);
}

// The saver reads its settings and writes nothing, so it makes no folder either.
TEST_F(StartupTest, TheSaverMakesNoConfigurationFolder) {
  SetConfigHome(root_.Path("fresh/config"));
  ASSERT_TRUE(Start("/usr/bin/ravelon /s"));
  ::DestroyWindow(Main()->m_hWnd);
  Pump();
  EXPECT_FALSE(root_.Exists("fresh"));
}

// Settings from before the saver had a folder of its own: the saver reads them while it has no
// file of its own, and configuration mode's save moves them there, the old file kept.
TEST_F(StartupTest, TheSaverModesReadTheFormerFileUntilConfigurationSaves) {
  constexpr int kFormerBalls = 555;
  std::filesystem::remove(root_.Path("config/ravelon/Ravelon.ini"));
  std::filesystem::remove(root_.Path("config/ravelon"));
  root_.Write("config/Ravelon.ini", FileWithBalls(kFormerBalls));
  ASSERT_TRUE(Start("/usr/bin/ravelon /s"));
  EXPECT_EQ(Main()->iNumBalls, kFormerBalls);
  ::DestroyWindow(Main()->m_hWnd);
  Pump();
  bScreenSaverMode = false;
  EXPECT_FALSE(root_.Exists("config/ravelon")) << "the saver saved";
  ASSERT_TRUE(Start("/usr/bin/ravelon /c"));
  EXPECT_EQ(Main()->iNumBalls, kFormerBalls);
  Main()->iNumBalls = 333;
  screen().Close(Main()->m_hWnd);
  Pump();
  const auto bytes = root_.Read("config/ravelon/Ravelon.ini");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("BallCount=333\r\n"), std::string::npos);
  EXPECT_EQ(root_.Read("config/Ravelon.ini"), FileWithBalls(kFormerBalls));
  bConfigScreenSaverMode = false;
  ASSERT_TRUE(Start("/usr/bin/ravelon /s"));
  EXPECT_EQ(Main()->iNumBalls, 333);
}

// Folders nested below `base` until the path is at least `length` long, entered one at a time
// so that the path may outgrow what one system call takes. The empty ones are removed again
// when it goes (the scratch folder takes the rest), with the working directory back at `base`.
class DeepFolder {
public:
  DeepFolder(const std::string &base, size_t length) : base_(base) {
    EXPECT_EQ(::chdir(base.c_str()), 0);
    const std::string name(200, 'd');
    for (size_t size = base.size(); size < length; size += name.size() + 1) {
      if (::mkdir(name.c_str(), 0755) != 0 || ::chdir(name.c_str()) != 0) {
        ADD_FAILURE() << "cannot go " << depth_ << " folders deep";
        break;
      }
      ++depth_;
    }
  }
  ~DeepFolder() {
    for (; depth_ > 0; --depth_)
      if (::chdir("..") != 0 || ::rmdir(std::string(200, 'd').c_str()) != 0)
        break;
    if (::chdir(base_.c_str()) != 0) {
    }
  }

private:
  std::string base_;
  int depth_ = 0;
};

// Linux paths outgrow 260 characters: the application's file is in such a folder all the same.
TEST_F(StartupTest, ADeepCurrentDirectoryKeepsItsSettingsFile) {
  DeepFolder deep(curDir_, 600);
  const std::string cwd = std::filesystem::current_path().string();
  ASSERT_GT(cwd.size(), 260u);
  ASSERT_TRUE(Start("/usr/bin/ravelon"));
  EXPECT_EQ(IniFile(), cwd + "\\Ravelon.ini");
  Main()->iNumBalls = 444;
  screen().Close(Main()->m_hWnd);
  Pump();
  std::ifstream file(cwd + "/Ravelon.ini", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_NE(bytes.find("BallCount=444\r\n"), std::string::npos);
}

// Where no directory can be had, there is no settings file: never one at the root, which a
// bare "\Ravelon.ini" would name.
TEST_F(StartupTest, NoDirectoryMeansNoSettingsFile) {
  struct stat before = {};
  const bool rootFileBefore = ::stat("/Ravelon.ini", &before) == 0;
  {
    DeepFolder deep(curDir_, 4200); // longer than any buffer
    ASSERT_TRUE(Start("/usr/bin/ravelon"));
    EXPECT_EQ(IniFile(), "");
    EXPECT_EQ(Main()->iNumBalls, 1800); // the defaults
    screen().Close(Main()->m_hWnd);
    Pump();
  }
  SetConfigHome("/" + std::string(5000, 'w'));
  ASSERT_TRUE(Start("/usr/bin/ravelon /c"));
  EXPECT_EQ(IniFile(), "");
  screen().Close(Main()->m_hWnd);
  Pump();
  if (!rootFileBefore) {
    EXPECT_FALSE(std::filesystem::exists("/Ravelon.ini"));
  }
  ExpectFilesUntouched();
}

TEST_F(StartupTest, ATrailingSeparatorOfTheWindowsDirectoryIsDropped) {
  SetConfigHome(std::filesystem::canonical(root_.Path("config")).string() + "/");
  ASSERT_TRUE(Start("/usr/bin/ravelon /c"));
  EXPECT_EQ(IniFile(), winDir_ + "\\Ravelon.ini");
}

} // namespace
