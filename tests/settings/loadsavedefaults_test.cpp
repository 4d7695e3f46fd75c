// Defaults, Load Settings and Save Settings from the menu: the confirmation and file dialogs as
// they are opened, what each answer changes, restarts, and which files are written when.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "res/commandids.h"
#include "tests/support/default_settings.h"
#include "tests/ui/command_fixture.h"

namespace {

const std::string kDefaultFile = kDefaultSettingsFile;

const std::vector<std::pair<std::string, std::string>> kFilters = {
    {"Ravelon Settings (*.rvs)", "*.rvs"}, {"All Files (*.*)", "*.*"}};

class LoadSaveDefaults : public CommandTest {
protected:
  std::string PathOf(const std::string &name) const { return Folder() + "/" + name; }
  void Write(const std::string &name, const std::string &bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::optional<std::string> Read(const std::string &name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in)
      return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  int FilesInFolder() const {
    int n = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(Folder()))
      ++n;
    return n;
  }

  void SetAllAwayFromDefaults() { SetAllSettingsAwayFromDefaults(*w); }
  void ExpectDefaults() { EXPECT_EQ(Settings(*w), std::make_tuple(DefaultSettings(), 0.05f)); }

  // Picks Load or Save and answers its file dialog with the path, or cancels it.
  void PickFile(UINT command, std::optional<std::string> path) {
    bool answered = false;
    screen().ScriptFileDialog([&, path](const backend::FileDialogSpec &request) {
      fileSpec = request;
      stoppedDuringFileDialog = w->bStop;
      answered = true;
      return path;
    });
    screen().PickMenu(w->m_hWnd, command);
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    Pump(5); // the command's end, after the answer arrives
  }

  backend::FileDialogSpec fileSpec;
  bool stoppedDuringFileDialog = false;
};

TEST_F(LoadSaveDefaults, DefaultsOkSetsEveryDefaultAndResumesAStoppedSimulation) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "running" : "halted");
    if (running)
      StartRunning();
    SetAllAwayFromDefaults();
    w->fTime = 0.5f;
    const int beeps = screen().Beeps();
    int beepsWhenShown = -1;
    ASSERT_TRUE(Pick(ID_DEFAULTS, [&](HWND d) {
      beepsWhenShown = screen().Beeps() - beeps;
      screen().ClickButton(d, IDOK);
    }));
    EXPECT_EQ(beepsWhenShown, 1); // the beep comes before the question
    EXPECT_EQ(screen().Beeps() - beeps, 1);
    EXPECT_EQ(shown.title, "Change Setting to Default");
    EXPECT_EQ(shown.dialog, platform::FindDialogResource(IDD_DEFAULTS));
    EXPECT_EQ(shown.focus, IDCANCEL);
    EXPECT_TRUE(shown.stopped);
    ExpectDefaults();
    EXPECT_FALSE(w->bStop);
    EXPECT_TRUE(w->bInit);
    const int iteration = w->iIteration;
    Pump(100);
    EXPECT_GT(w->iIteration, iteration + 10); // a new simulation, running
    EXPECT_EQ(w->iNumBalls, 1800);
    w->OnStop();
    ASSERT_TRUE(ComesToRest());
  }
  EXPECT_EQ(FilesInFolder(), 0); // nothing written to any file
  w->SaveSettings(PathOf("after.rvs").c_str());
  EXPECT_EQ(Read("after.rvs"), kDefaultFile);
}

TEST_F(LoadSaveDefaults, DefaultsCancelRestoresThePauseAndChangesNothing) {
  const std::function<void(backend::HeadlessBackend &, HWND)> answers[] = {
      [](auto &s, HWND d) { s.ClickButton(d, IDCANCEL); },
      [](auto &s, HWND d) { s.KeyDown(d, VK_ESCAPE); },
      [](auto &s, HWND d) { s.Close(d); },
      // Enter with the focus on Cancel, where the question opens, and after Tab round to it.
      [](auto &s, HWND d) { s.KeyDown(d, VK_RETURN); },
      [](auto &s, HWND d) {
        s.KeyDown(d, VK_TAB);
        s.KeyDown(d, VK_TAB);
        s.KeyDown(d, VK_RETURN);
      },
  };
  for (bool running : {false, true}) {
    for (const auto &answer : answers) {
      SCOPED_TRACE(running ? "running" : "halted");
      if (running)
        StartRunning();
      SetAllAwayFromDefaults();
      const auto before = Settings(*w);
      const int beeps = screen().Beeps();
      ASSERT_TRUE(Pick(ID_DEFAULTS, [&](HWND d) { answer(screen(), d); }));
      EXPECT_TRUE(shown.stopped);
      EXPECT_EQ(screen().Beeps() - beeps, 1);
      EXPECT_EQ(Settings(*w), before);
      EXPECT_EQ(w->bStop, !running);
      EXPECT_FALSE(w->bInit);
      w->bStop = true;
      ASSERT_TRUE(ComesToRest());
    }
  }
}

TEST_F(LoadSaveDefaults, LoadOffersTheSettingsFilesInTheCurrentFolder) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(Folder());
  PickFile(ID_FILE_LOAD, std::nullopt);
  std::filesystem::current_path(previous);
  EXPECT_FALSE(fileSpec.save);
  EXPECT_EQ(fileSpec.filters, kFilters);
  EXPECT_EQ(fileSpec.filterIndex, 0);
  EXPECT_EQ(fileSpec.flags, DWORD(OFN_HIDEREADONLY));
  EXPECT_EQ(fileSpec.defaultExtension, "");
  EXPECT_EQ(fileSpec.fileName, "");
  EXPECT_EQ(std::filesystem::path(fileSpec.initialDirectory), std::filesystem::path(Folder()));
  EXPECT_NE(fileSpec.owner, 0u); // owned by the main window
}

TEST_F(LoadSaveDefaults, LoadSetsMissingKeysToTheirDefaultsAndRestarts) {
  Write("mine.rvs", "[CurrentSettings]\r\nBallCount=42\r\nGravity=-9.81\r\n");
  SetAllAwayFromDefaults();
  PickFile(ID_FILE_LOAD, PathOf("mine.rvs"));
  EXPECT_TRUE(stoppedDuringFileDialog); // left as it was: Load does not pause
  EXPECT_EQ(Settings(*w),
            std::make_tuple(DefaultSettings({{"BallCount", 42}, {"Gravity", -9.81f}}), 0.05f));
  EXPECT_FALSE(w->bStop);
  const int iteration = w->iIteration;
  Pump(100);
  EXPECT_GT(w->iIteration, iteration + 10);
  EXPECT_FALSE(w->bInit);
  EXPECT_EQ(w->iNumBalls, 42);
  EXPECT_EQ(screen().Beeps(), 0);
  EXPECT_EQ(std::string(w->csIniFileName), SettingsPath());
}

TEST_F(LoadSaveDefaults, LoadingAFileThatDoesNotExistGivesTheDefaults) {
  SetAllAwayFromDefaults();
  PickFile(ID_FILE_LOAD, PathOf("typed name.rvs"));
  ExpectDefaults();
  EXPECT_FALSE(w->bStop);
  const int iteration = w->iIteration;
  Pump(100);
  EXPECT_GT(w->iIteration, iteration + 10); // a new simulation, running
  EXPECT_FALSE(Read("typed name.rvs"));     // reading creates nothing
}

TEST_F(LoadSaveDefaults, CancellingLoadOrSaveChangesNothing) {
  for (bool running : {false, true}) {
    if (running)
      StartRunning();
    SetAllAwayFromDefaults();
    const auto before = Settings(*w);
    for (UINT command : {ID_FILE_LOAD, ID_FILE_SAVE}) {
      SCOPED_TRACE(command);
      PickFile(command, std::nullopt);
      EXPECT_EQ(stoppedDuringFileDialog, !running); // the animation goes on behind it
      EXPECT_EQ(Settings(*w), before);
      EXPECT_EQ(w->bStop, !running);
      EXPECT_FALSE(w->bInit);
    }
    w->bStop = true;
    ASSERT_TRUE(ComesToRest());
  }
  EXPECT_EQ(FilesInFolder(), 0);
}

TEST_F(LoadSaveDefaults, SaveWritesTheChosenFileOnly) {
  PickFile(ID_FILE_SAVE, PathOf("saved.rvs"));
  EXPECT_TRUE(fileSpec.save);
  EXPECT_EQ(fileSpec.filters, kFilters);
  EXPECT_EQ(fileSpec.flags, DWORD(OFN_HIDEREADONLY));
  EXPECT_EQ(fileSpec.defaultExtension, "");
  EXPECT_EQ(fileSpec.fileName, "");
  EXPECT_EQ(fileSpec.initialDirectory, ""); // none set
  EXPECT_EQ(Read("saved.rvs"), kDefaultFile);
  EXPECT_FALSE(Read("Ravelon.ini")); // the normal file is not written
  EXPECT_TRUE(w->bStop);
  EXPECT_FALSE(w->bInit); // no restart

  w->iNumBalls = 99;
  w->bTrails = true;
  PickFile(ID_FILE_SAVE, PathOf("saved.rvs")); // over the old one, without a question
  const auto bytes = Read("saved.rvs");
  ASSERT_TRUE(bytes);
  EXPECT_NE(bytes->find("BallCount=99\r\n"), std::string::npos);
  EXPECT_NE(bytes->find("Trails=1\r\n"), std::string::npos);
  EXPECT_EQ(FilesInFolder(), 1);
  EXPECT_EQ(screen().UnscriptedDialogs(), 0);
}

TEST_F(LoadSaveDefaults, TheNormalFileIsUnchangedUntilTheWindowIsDestroyed) {
  const std::string normal = "[CurrentSettings]\r\nBallCount=500\r\n";
  static_cast<CWnd *>(w)->DestroyWindow(); // the fixture's window, which saves the defaults
  Pump();                                  // takes the quit message it leaves
  Write("Ravelon.ini", normal);
  MakeHalted(); // a window that loads the normal file
  ASSERT_EQ(w->iNumBalls, 500);
  Write("other.rvs", "[CurrentSettings]\r\nBallCount=42\r\nBallColours=5\r\n");
  PickFile(ID_FILE_LOAD, PathOf("other.rvs"));
  ASSERT_EQ(w->iNumBalls, 42);
  Pump(50);
  EXPECT_EQ(Read("Ravelon.ini"), normal);

  HWND h = w->m_hWnd;
  screen().PickMenu(h, ID_EXIT);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(h); }));
  const auto bytes = Read("Ravelon.ini");
  ASSERT_TRUE(bytes);
  EXPECT_NE(bytes->find("BallCount=42\r\n"), std::string::npos);
  EXPECT_NE(bytes->find("BallColours=5\r\n"), std::string::npos);
  EXPECT_NE(bytes->find("Display=10\r\n"), std::string::npos);
  EXPECT_EQ(Read("other.rvs"), "[CurrentSettings]\r\nBallCount=42\r\nBallColours=5\r\n");
}

} // namespace
