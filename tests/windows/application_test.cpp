// Application and configuration modes of the Windows build under Wine: the window with its
// caption and menu bar, the room at the exact pixels of its client area, balls that move, the
// keyboard's way through the menus and a numeric dialog, and the settings written on Exit to
// the mode's own file.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/windows/wine_test.h"
#include "tests/x11/room_search.h"
#include "tests/x11/settings_file.h"

namespace winetest {
namespace {

using x11test::Image;
using x11test::PlacedRoom;
using x11test::Rect;

constexpr int kDefaultBalls = 1800;
constexpr uint32_t kBlack = 0x000000;

// The room's inside: what the balls change from one frame to the next.
std::vector<uint32_t> Inside(const Image &screen, const PlacedRoom &at) {
  std::vector<uint32_t> pixels;
  for (int y = at.room.top; y <= at.room.bottom; ++y) {
    for (int x = at.room.left; x <= at.room.right; ++x)
      pixels.push_back(screen.at(at.x + x, at.y + y));
  }
  return pixels;
}

class MainWindowUnderWine : public WineTest {
protected:
  // Starts the program and waits for its window, then maximises it from the keyboard (the
  // system menu's Maximize) and waits for the room of the new client area: Wine makes the
  // window a little taller than the screen, so that the floor and the left fan would be off it.
  void Start(const std::string &program, const std::vector<std::string> &args) {
    run_ = &Launch(program, args);
    const std::optional<xcb_window_t> window = WaitForProgramWindow();
    ASSERT_TRUE(window) << "no window appeared; the program " << run_->describe() << Output();
    window_ = *window;
    const std::optional<Rect> outer = x().geometry(window_);
    ASSERT_TRUE(outer);
    outer_ = *outer;
    ASSERT_TRUE(KeyOpens("alt+space")) << "Alt+Space opened no system menu";
    Keys({"x"});
    const Rect screen = x().rootRect();
    std::string why = "no picture of the screen";
    std::optional<PlacedRoom> placed;
    WaitUntil([&] {
      const std::optional<Image> image = x().capture(x().root(), screen);
      placed = image ? x11test::FindRoom(*image, &why) : std::nullopt;
      if (placed && (placed->x != 0 || placed->room.width != screen.width ||
                     placed->y + placed->room.height != screen.height)) {
        placed.reset();
        why = "the room is not yet that of a maximised window";
      }
      return placed.has_value();
    });
    ASSERT_TRUE(placed) << "after Alt+Space, X: " << why;
    client_ = *placed;
  }

  Image Capture() {
    std::optional<Image> image = x().capture(x().root(), x().rootRect());
    EXPECT_TRUE(image) << "no picture of the screen";
    const Rect screen = x().rootRect();
    return image.value_or(
        Image{screen.width, screen.height,
              std::vector<uint32_t>(size_t(screen.width) * size_t(screen.height))});
  }

  // Picks File, then Exit, from the keyboard, and waits for the program's end.
  void ExitFromTheMenu() {
    // Right after a dialog has closed, Wine may not yet have given the main window the focus
    // back, and the key goes nowhere: pressed again once no menu came of it.
    bool opened = false;
    for (int tries = 0; tries < 3 && !opened; ++tries)
      opened = KeyOpens("alt+f").has_value();
    ASSERT_TRUE(opened) << "Alt+F opened no pop-up menu";
    Keys({"x"});
    ASSERT_TRUE(run_->waitExit(kWaitMs)) << "the program did not end on File, Exit" << Output();
    EXPECT_TRUE(run_->exited()) << run_->describe() << Output();
    EXPECT_EQ(run_->status(), 0) << Output();
  }

  x11test::ChildRun *run_ = nullptr;
  xcb_window_t window_ = 0;
  Rect outer_;        // as the window first showed
  PlacedRoom client_; // the maximised window's client area on the screen, and its room
};

TEST_F(MainWindowUnderWine, HasTheCaptionTheMenuBarTheRoomAndMovingBalls) {
  ASSERT_NO_FATAL_FAILURE(Start(session().exe(), {}));
  EXPECT_EQ(x().textProperty(window_, "WM_NAME"), "Ravelon");
  // Made at the top left, as wide as the screen (Wine draws the frame itself, inside).
  EXPECT_EQ(outer_.x, 0);
  EXPECT_EQ(outer_.y, 0);
  EXPECT_EQ(outer_.width, x().rootRect().width);

  // Above the client area, the menu bar: a band of its background colour, one row of items
  // high in Wine's metrics, with the items' texts in it.
  ASSERT_GT(client_.y, 0) << "nothing above the client area";
  const Image first = Capture();
  const uint32_t bar = first.at(0, client_.y - 1);
  EXPECT_NE(bar, kBlack) << "the row above the client area is the room's black";
  int height = 0;
  while (height < client_.y && first.at(0, client_.y - 1 - height) == bar)
    ++height;
  EXPECT_GE(height, 15) << "no menu bar above the client area";
  EXPECT_LE(height, 30) << "more than one row of menu bar above the client area";
  int text = 0;
  for (int y = client_.y - height; y < client_.y; ++y) {
    for (int x = 0; x < client_.room.width; ++x)
      text += first.at(x, y) != bar;
  }
  EXPECT_GT(text, 20) << "no item texts in the menu bar";

  const int lit = x11test::LitInsideRoom(first, client_.x, client_.y, client_.room);
  EXPECT_GE(lit, 1) << "no ball in the room";
  EXPECT_LE(lit, kDefaultBalls);
  const std::vector<uint32_t> before = Inside(first, client_);
  EXPECT_TRUE(WaitUntil([&] { return Inside(Capture(), client_) != before; }))
      << "the balls did not move: " << lit << " lit pixels stayed where they were";
  // The moving balls stay inside the room: the border and fans are as they were.
  EXPECT_EQ(x11test::FrameMismatch(Capture(), client_.x, client_.y, client_.room), "");
}

struct ExitCase {
  const char *name;
  bool saver; // run as ravelon.scr, the way the screen-saver host starts it
  std::vector<std::string> args;
  bool saverDir; // the settings file in the saver's folder, not in the working folder
  friend void PrintTo(const ExitCase &c, std::ostream *out) { *out << c.name; }
};

class ExitSaves : public MainWindowUnderWine, public ::testing::WithParamInterface<ExitCase> {};

// File opens from the keyboard as a pop-up just below the bar; its Exit writes the defaults
// where no file was, byte for byte, to the mode's file and nowhere else.
TEST_P(ExitSaves, TheDefaultsToTheModesFile) {
  const ExitCase &c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(c.saver ? session().scr() : session().exe(), c.args));
  EXPECT_EQ(x().textProperty(window_, "WM_NAME"), "Ravelon");

  const std::optional<xcb_window_t> popup = KeyOpens("alt+f");
  ASSERT_TRUE(popup) << "Alt+F opened no pop-up menu";
  const std::optional<Rect> menu = x().geometry(*popup);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->y, client_.y) << "the File menu is not just below the menu bar: " << *menu;
  EXPECT_NEAR(menu->x, client_.x, 12) << "the File menu is not at the bar's left: " << *menu;
  Keys({"x"});
  ASSERT_TRUE(run_->waitExit(kWaitMs)) << "the program did not end on File, Exit" << Output();
  EXPECT_TRUE(run_->exited()) << run_->describe() << Output();
  EXPECT_EQ(run_->status(), 0) << Output();

  const std::string own = c.saverDir ? session().saverDir() : scratch_.work();
  const std::string other = c.saverDir ? scratch_.work() : session().saverDir();
  EXPECT_EQ(SettingsNames(own), std::set<std::string>{x11test::kSettingsName}) << "in " << own;
  EXPECT_EQ(Settings(own), std::string(x11test::kDefaultFile)) << "in " << own;
  EXPECT_EQ(SettingsNames(other), std::set<std::string>{}) << "in " << other;
  EXPECT_EQ(SettingsNames(session().windowsDir()), std::set<std::string>{})
      << "in the Windows directory";
  if (c.saverDir) {
    EXPECT_EQ(x11test::FilesUnder(scratch_.work()), std::set<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitSaves,
                         ::testing::Values(ExitCase{"Application", false, {}, false},
                                           ExitCase{"Configuration", true, {"/c"}, true},
                                           ExitCase{
                                               "ConfigurationColonForm", true, {"/c:99"}, true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct DialogCase {
  const char *name;
  std::vector<std::string> open; // the keys that open the dialog, each a window: menus, then it
  const char *title;
  const char *value; // typed into the first field
  const char *key;   // where the value is saved
  friend void PrintTo(const DialogCase &c, std::ostream *out) { *out << c.name; }
};

class NumericDialog : public MainWindowUnderWine,
                      public ::testing::WithParamInterface<DialogCase> {};

// The dialog opens with the focus on Cancel; two tabs lead past OK to the number's field, whose
// text the tab selects; Enter is OK. Exit then saves the new value with every other default.
TEST_P(NumericDialog, SetsAValueThatExitSaves) {
  const DialogCase &c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(session().exe(), {}));
  std::optional<xcb_window_t> dialog;
  for (const std::string &key : c.open) {
    dialog = KeyOpens(key);
    ASSERT_TRUE(dialog) << key << " opened no window";
  }
  EXPECT_EQ(x().textProperty(*dialog, "WM_NAME"), c.title);
  std::vector<std::string> typing = {"Tab", "Tab"};
  for (const char *digit = c.value; *digit; ++digit)
    typing.push_back(std::string(1, *digit));
  typing.push_back("Return");
  Keys(typing);
  EXPECT_TRUE(WaitUntil([&] { return !x().viewable(*dialog); })) << "the dialog stayed open";
  if (std::string(c.key) == "BallCount") {
    // The new count restarts the simulation: no more balls than that show.
    int lit = 0;
    EXPECT_TRUE(WaitUntil([&] {
      const Image image = Capture();
      lit = x11test::LitInsideRoom(image, client_.x, client_.y, client_.room);
      return x11test::FrameMismatch(image, client_.x, client_.y, client_.room).empty() &&
             lit >= 1 && lit <= std::stoi(c.value);
    })) << lit
        << " lit pixels in the room";
  }
  ASSERT_NO_FATAL_FAILURE(ExitFromTheMenu());
  std::map<std::string, std::string> expected = *x11test::ParseSettings(x11test::kDefaultFile);
  expected[c.key] = c.value;
  const std::optional<std::string> saved = Settings(scratch_.work());
  ASSERT_TRUE(saved) << "no " << x11test::kSettingsName << " in the working folder; there are "
                     << ::testing::PrintToString(x11test::FilesUnder(scratch_.work()));
  EXPECT_EQ(x11test::ParseSettings(*saved), expected) << *saved;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NumericDialog,
    ::testing::Values(
        DialogCase{"Balls", {"alt+b"}, "Ravelon Ball Count", "42", "BallCount"},
        DialogCase{"HoldTime", {"alt+d", "h"}, "Ravelon Frame Display Hold Time", "25", "Display"}),
    [](const auto &info) { return std::string(info.param.name); });

// For the test's scope, a folder that the program cannot write, as a standard user cannot write
// the Windows directory: by its mode where we are not root, by a read-only bind mount where we
// are (root writes whatever the mode says).
class UnwritableFolder {
public:
  explicit UnwritableFolder(std::string dir) : dir_(std::move(dir)) {
    struct stat st = {};
    if (::stat(dir_.c_str(), &st) != 0) {
      failure_ = "no folder " + dir_;
      return;
    }
    mode_ = st.st_mode & 07777;
    if (::geteuid() != 0) {
      changed_ = ::chmod(dir_.c_str(), 0555) == 0;
    } else if (Run({"mount", "--bind", dir_, dir_})) {
      mounted_ = true;
      changed_ = Run({"mount", "-o", "remount,bind,ro", dir_});
    }
    const std::string probe = dir_ + "/.ravelon-write-probe";
    if (!changed_ || ::close(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600)) == 0) {
      ::unlink(probe.c_str());
      failure_ = "cannot make " + dir_ + " unwritable here (" +
                 (::geteuid() == 0 ? "as root this takes a bind mount" : "chmod") + ")";
    }
  }
  ~UnwritableFolder() {
    // A Wine process that started meanwhile (explorer.exe /desktop comes back when a program
    // opens a window) may work in the folder and keep the mount busy: it is then detached at
    // once and let go when that process ends, so the next test finds the folder writable.
    if (mounted_ && !Run({"umount", dir_}))
      Run({"umount", "--lazy", dir_});
    if (!mounted_ && changed_)
      ::chmod(dir_.c_str(), mode_);
  }
  UnwritableFolder(const UnwritableFolder &) = delete;
  UnwritableFolder &operator=(const UnwritableFolder &) = delete;

  const std::string &failure() const { return failure_; }

private:
  static bool Run(const std::vector<std::string> &args) {
    x11test::ChildCommand command;
    command.program = "/usr/bin/" + args[0];
    if (::access(command.program.c_str(), X_OK) != 0)
      command.program = "/bin/" + args[0];
    command.args.assign(args.begin() + 1, args.end());
    return x11test::RunToEnd(command, kWaitMs) == 0;
  }

  std::string dir_;
  std::string failure_;
  mode_t mode_ = 0;
  bool changed_ = false;
  bool mounted_ = false;
};

// The settings file with the defaults and these values.
std::map<std::string, std::string> DefaultsWith(const std::map<std::string, std::string> &values) {
  std::map<std::string, std::string> expected = *x11test::ParseSettings(x11test::kDefaultFile);
  for (const auto &[key, value] : values)
    expected[key] = value;
  return expected;
}

struct EnterCase {
  const char *name;
  const char *open; // the key that opens the dialog
  std::vector<std::string> keys;
  bool confirmed; // whether the keys end it with OK
  friend void PrintTo(const EnterCase &c, std::ostream *out) { *out << c.name; }
};

class EnterInADialog : public MainWindowUnderWine,
                       public ::testing::WithParamInterface<EnterCase> {};

// The dialogs open with the focus on Cancel, and the focused push button is the default one, as
// a Tab makes it: Enter at once cancels, as it does once Tab has gone to OK and Shift+Tab back;
// on OK it confirms. The settings that Exit then saves show which: a confirmed Defaults question
// sets every setting back, a confirmed Auto dialog keeps the whole minutes it showed.
TEST_P(EnterInADialog, PressesTheFocusedButton) {
  const EnterCase &c = GetParam();
  const std::map<std::string, std::string> seeded =
      DefaultsWith({{"BallCount", "500"}, {"AutoChangeTime", "90000"}, {"Display", "25"}});
  std::string file = "[CurrentSettings]\r\n";
  for (const auto &[key, value] : seeded)
    file += key + "=" + value + "\r\n";
  ASSERT_TRUE(x11test::WriteFile(scratch_.work() + "/" + x11test::kSettingsName, file));
  ASSERT_NO_FATAL_FAILURE(Start(session().exe(), {}));
  const std::optional<xcb_window_t> dialog = KeyOpens(c.open);
  ASSERT_TRUE(dialog) << c.open << " opened no window";
  // The keys go to the dialog once it has the keyboard, and Exit's to the window once the
  // dialog has given it back.
  EXPECT_TRUE(WaitUntil([&] { return x().inputFocus() == *dialog; })) << "the dialog has no keys";
  Keys(c.keys);
  EXPECT_TRUE(WaitUntil([&] { return !x().viewable(*dialog); })) << "the dialog stayed open";
  EXPECT_TRUE(WaitUntil([&] { return x().inputFocus() == window_; }))
      << "the window did not get the keyboard back";
  ASSERT_NO_FATAL_FAILURE(ExitFromTheMenu());
  const std::optional<std::string> saved = Settings(scratch_.work());
  ASSERT_TRUE(saved) << "no " << x11test::kSettingsName << " in the working folder";
  std::map<std::string, std::string> expected = seeded;
  if (c.confirmed && std::string(c.open) == "alt+e")
    expected = DefaultsWith({});
  else if (c.confirmed && std::string(c.open) == "alt+u")
    expected["AutoChangeTime"] = "60000"; // the dialog shows whole minutes
  EXPECT_EQ(x11test::ParseSettings(*saved), expected) << *saved;
}

INSTANTIATE_TEST_SUITE_P(
    AtOpening, EnterInADialog,
    ::testing::Values(
        EnterCase{"DefaultsEnterAtOnce", "alt+e", {"Return"}, false},
        EnterCase{"DefaultsTabToOkEnter", "alt+e", {"Tab", "Return"}, true},
        EnterCase{"DefaultsTabShiftTabEnter", "alt+e", {"Tab", "shift+Tab", "Return"}, false},
        EnterCase{"AutoEnterAtOnce", "alt+u", {"Return"}, false},
        EnterCase{"AutoTabToOkEnter", "alt+u", {"Tab", "Return"}, true},
        EnterCase{"AutoTabShiftTabEnter", "alt+u", {"Tab", "shift+Tab", "Return"}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A standard user may not write the Windows directory: the saver's settings live in the user's
// own folder, %APPDATA%\Ravelon, so that what Settings (/c) saves is kept and is what the saver
// (/s) then shows.
TEST_F(MainWindowUnderWine, ConfigurationSavesForTheSaverWhereTheWindowsDirectoryIsReadOnly) {
  const UnwritableFolder readOnly(session().windowsDir());
  ASSERT_EQ(readOnly.failure(), "");
  ASSERT_NO_FATAL_FAILURE(Start(session().scr(), {"/c"}));
  const std::optional<xcb_window_t> dialog = KeyOpens("alt+b");
  ASSERT_TRUE(dialog) << "Alt+B opened no dialog";
  Keys({"Tab", "Tab", "3", "Return"});
  EXPECT_TRUE(WaitUntil([&] { return !x().viewable(*dialog); })) << "the dialog stayed open";
  ASSERT_NO_FATAL_FAILURE(ExitFromTheMenu());
  const std::optional<std::string> saved = Settings(session().saverDir());
  ASSERT_TRUE(saved) << "no settings file in " << session().saverDir() << "; there are "
                     << ::testing::PrintToString(x11test::FilesUnder(session().appData()));
  EXPECT_EQ(x11test::ParseSettings(*saved), DefaultsWith({{"BallCount", "3"}})) << *saved;
  EXPECT_EQ(SettingsNames(session().windowsDir()), std::set<std::string>{});

  // The saver reads what was saved: three balls at most in a room the size of the screen.
  x11test::ChildRun *saver = &Launch(session().scr(), {"/s"});
  ASSERT_TRUE(WaitForProgramWindow()) << "the saver showed no window" << Output();
  std::string why = "no picture of the screen";
  int lit = 0;
  EXPECT_TRUE(WaitUntil([&] {
    const std::optional<Image> screen = x().capture(x().root(), x().rootRect());
    const std::optional<PlacedRoom> placed =
        screen ? x11test::FindRoom(*screen, &why) : std::nullopt;
    lit = placed ? x11test::LitInsideRoom(*screen, placed->x, placed->y, placed->room) : 0;
    return placed && placed->room.width == x().rootRect().width && lit >= 1;
  })) << why;
  EXPECT_LE(lit, 3) << "the saver did not read the saved ball count";
  Keys({"space"});
  ASSERT_TRUE(saver->waitExit(kWaitMs)) << "a key did not end the saver" << Output();
  EXPECT_EQ(Settings(session().saverDir()), saved) << "the saver wrote its settings";
}

struct FormerCase {
  const char *name;
  bool virtualised; // where file virtualisation had put the saves of a build without a manifest
  friend void PrintTo(const FormerCase &c, std::ostream *out) { *out << c.name; }
};

class FormerSettings : public MainWindowUnderWine,
                       public ::testing::WithParamInterface<FormerCase> {};

// A user who has no file of their own yet gets the settings that earlier versions kept for the
// saver; the first save writes them, with what it changed, to the user's file, and the old one
// stays as it was.
TEST_P(FormerSettings, AreReadUntilTheUsersOwnFileIsSaved) {
  const FormerCase &c = GetParam();
  const std::string former = "[CurrentSettings]\r\nBallCount=3\r\nTrails=1\r\n";
  const std::string hidden = "[CurrentSettings]\r\nBallCount=5000\r\n";
  const std::string dir = c.virtualised ? VirtualStore() : session().windowsDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  ASSERT_TRUE(x11test::WriteFile(dir + "/" + x11test::kSettingsName, former)) << dir;
  // Virtualisation showed the user its copy in place of the Windows directory's own file.
  if (c.virtualised) {
    ASSERT_TRUE(x11test::WriteFile(session().windowsDir() + "/" + x11test::kSettingsName, hidden));
  }

  ASSERT_NO_FATAL_FAILURE(Start(session().scr(), {"/c"}));
  ASSERT_NO_FATAL_FAILURE(ExitFromTheMenu());
  const std::optional<std::string> saved = Settings(session().saverDir());
  ASSERT_TRUE(saved) << "no settings file in " << session().saverDir();
  EXPECT_EQ(x11test::ParseSettings(*saved), DefaultsWith({{"BallCount", "3"}, {"Trails", "1"}}))
      << *saved;
  EXPECT_EQ(Settings(dir), former) << "the old file changed";
  if (c.virtualised) {
    EXPECT_EQ(Settings(session().windowsDir()), hidden);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, FormerSettings,
                         ::testing::Values(FormerCase{"WindowsDirectory", false},
                                           FormerCase{"VirtualStore", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace winetest
