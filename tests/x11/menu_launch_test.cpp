// The application as the desktop menu starts it: the installed desktop entry's command, found
// on the PATH and run in the home folder as a desktop runs it. Its settings file goes to a
// folder of its own in the user's data folder, never into the home folder, and apart from the
// saver's.
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/x11/install_prefix.h"
#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/settings_file.h"

namespace x11test {
namespace {

// The words of the entry's Exec line, its field codes (%f, %U and so on) left out. Our entries
// quote nothing.
std::vector<std::string> ExecWords(const std::string &entry) {
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("Exec="))
      continue;
    std::istringstream words(line.substr(5));
    std::vector<std::string> exec;
    for (std::string word; words >> word;)
      if (!(word.size() == 2 && word[0] == '%'))
        exec.push_back(word);
    return exec;
  }
  return {};
}

std::string FindOnPath(const std::string &name, const std::string &path) {
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (::access((dir + "/" + name).c_str(), X_OK) == 0)
      return dir + "/" + name;
  return "";
}

mode_t ModeOf(const std::string &path) {
  struct stat st = {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct MenuCase {
  const char *name;
  bool dataHomeSet; // XDG_DATA_HOME names a folder, else ~/.local/share
  friend void PrintTo(const MenuCase &c, std::ostream *out) { *out << c.name; }
};

class MenuLaunch : public RavelonOnX, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuLaunch, KeepsTheSettingsInTheApplicationsDataFolder) {
  const MenuCase &c = GetParam();
  const std::string prefix = scratch_.logs() + "/prefix";
  ASSERT_TRUE(InstallInto(prefix, scratch_.logs() + "/install"))
      << "cmake --install failed:\n"
      << ReadFile(scratch_.logs() + "/install.err").value_or("");
  const std::optional<std::string> entry =
      ReadFile(prefix + "/share/applications/org.ravelon.Ravelon.desktop");
  ASSERT_TRUE(entry) << "the install holds no desktop entry";
  std::vector<std::string> exec = ExecWords(*entry);
  ASSERT_FALSE(exec.empty()) << "no Exec line in\n" << *entry;
  const std::string path = prefix + "/bin:/usr/bin:/bin";
  const std::string program = FindOnPath(exec[0], path);
  ASSERT_FALSE(program.empty()) << exec[0] << " is not on " << path;

  const std::string data =
      c.dataHomeSet ? scratch_.root() + "/data" : scratch_.home() + "/.local/share";
  ChildCommand command;
  command.program = program;
  command.args.assign(exec.begin() + 1, exec.end());
  command.env = ProgramEnvironment(scratch_, server_->display());
  command.env.push_back({"PATH", path});
  command.env.push_back({"XDG_DATA_HOME", c.dataHomeSet ? std::optional(data) : std::nullopt});
  command.cwd = scratch_.home();
  command.stdoutPath = scratch_.logs() + "/stdout";
  command.stderrPath = scratch_.logs() + "/stderr";
  const auto output = [&] {
    return "\n--- stderr ---\n" + ReadFile(command.stderrPath).value_or("");
  };
  x_->watchRoot();
  ChildRun run(command);
  ASSERT_TRUE(run.started()) << run.error();
  const std::optional<xcb_window_t> window = WaitForTopLevel();
  ASSERT_TRUE(window) << "no window appeared; the program " << run.describe() << output();
  x_->sendDeleteWindow(*window);
  ASSERT_TRUE(run.waitExit(kWaitMs)) << "the program did not end on WM_DELETE_WINDOW" << output();
  EXPECT_TRUE(run.exited() && run.status() == 0) << run.describe() << output();

  EXPECT_EQ(Settings(data + "/ravelon"), kDefaultFile);
  EXPECT_EQ(ModeOf(data + "/ravelon"), 0700u);
  // Other programs may leave their files in the home folder (D-Bus does): only ours count.
  std::set<std::string> settingsInHome;
  for (const std::string &file : FilesUnder(scratch_.home()))
    if (file.ends_with(kSettingsName))
      settingsInHome.insert(file);
  EXPECT_EQ(settingsInHome, c.dataHomeSet
                                ? std::set<std::string>{}
                                : std::set<std::string>{".local/share/ravelon/Ravelon.ini"})
      << "a settings file in the home folder";
  EXPECT_EQ(FilesUnder(scratch_.config()), std::set<std::string>{})
      << "the saver's file was touched";
  EXPECT_EQ(FilesUnder(scratch_.work()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(DataFolders, MenuLaunch,
                         ::testing::Values(MenuCase{"home", false}, MenuCase{"xdg", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace x11test
