// The packages for Windows users (make windows-installer): the installer under Wine, silent as
// an administrator's deployment runs it, installs the saver of the system's width where the
// Screen Saver Settings list savers, with its registry entries, the installed saver draws, and
// the silent uninstall leaves nothing; the zip holds both builds, the README and the licence.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <unistd.h>

#include "tests/windows/wine_test.h"
#include "tests/x11/scratch.h"

namespace winetest {
namespace {

constexpr char kUninstallKey[] =
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ravelon";
constexpr char kDesktopKey[] = "HKCU\\Control Panel\\Desktop";
// Where the installer puts the saver and its uninstaller, as Windows programs name them.
constexpr char kInstalledSaver[] = "C:\\windows\\system32\\ravelon.scr";
constexpr char kUninstaller[] = "C:\\Program Files\\Ravelon\\uninstall.exe";
// How long an uninstall may take: the uninstaller runs again from a copy of itself.
constexpr int kUninstallMs = 30000;
// Wine's first start in a new prefix fills it: slow on a loaded machine, but bounded.
constexpr int kBootMs = 240000;

struct RegValue {
  std::string type, data;
  bool operator==(const RegValue &) const = default;
};

std::ostream &operator<<(std::ostream &out, const RegValue &v) {
  return out << v.type << " " << v.data;
}

std::string Lower(std::string text) {
  for (char &c : text)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A Windows system under Wine that the installer is run on: the session's 64-bit prefix, or a
// 32-bit one of a test's own.
struct System {
  std::string prefix;
  bool is64Bit = true;
  std::string builtSaver; // the build that the installer must put in place

  std::string system32() const { return prefix + "/drive_c/windows/system32"; }
  std::string uninstallerFolder() const { return prefix + "/drive_c/Program Files/Ravelon"; }
};

class InstallerUnderWine : public WineTest {
protected:
  void SetUp() override {
    WineTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (::access(session().setup().c_str(), R_OK) != 0)
      GTEST_SKIP() << session().setup() << " is missing: build it with make windows-installer";
    system_ = {session().prefix(), true, session().scr()};
  }

  // Runs wine's reg.exe with these arguments, on 64-bit Windows in the 64-bit registry view
  // that its list of programs reads (wine may start its 32-bit reg.exe): its output, or
  // nullopt when it failed (as it does for a key or value that is not there).
  std::optional<std::string> Reg(const std::vector<std::string> &args) {
    x11test::ChildCommand command;
    command.program = session().wine();
    command.args = {"reg"};
    command.args.insert(command.args.end(), args.begin(), args.end());
    if (system_.is64Bit)
      command.args.push_back("/reg:64");
    command.env = environment_;
    command.stdoutPath = scratch_.logs() + "/reg.out";
    command.stderrPath = scratch_.logs() + "/reg.err";
    if (x11test::RunToEnd(command, kStartMs) != 0)
      return std::nullopt;
    return x11test::ReadFile(command.stdoutPath).value_or("");
  }

  // A key's values as reg query lists them ("    NAME    TYPE    DATA"), or nullopt.
  std::optional<std::map<std::string, RegValue>> Values(const std::string &key) {
    const std::optional<std::string> output = Reg({"query", key});
    if (!output)
      return std::nullopt;
    std::map<std::string, RegValue> values;
    std::istringstream in(*output);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      if (!line.starts_with("    "))
        continue;
      const size_t type = line.find("    REG_", 4);
      if (type == std::string::npos)
        continue;
      const size_t data = line.find("    ", type + 4);
      values[line.substr(4, type - 4)] = {
          line.substr(type + 4, data == std::string::npos ? std::string::npos : data - type - 4),
          data == std::string::npos ? "" : line.substr(data + 4)};
    }
    return values;
  }

  std::optional<std::string> CurrentSaver() {
    const auto values = Values(kDesktopKey);
    if (!values || !values->contains("SCRNSAVE.EXE"))
      return std::nullopt;
    return values->at("SCRNSAVE.EXE").data;
  }

  void ExpectNothingInstalled() {
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(system_.system32() + "/ravelon.scr", ec));
    if (system_.is64Bit) {
      EXPECT_FALSE(std::filesystem::exists(session().sysWow64Dir() + "/ravelon.scr", ec));
    }
    EXPECT_FALSE(std::filesystem::exists(system_.uninstallerFolder(), ec));
    EXPECT_FALSE(
        std::filesystem::exists(system_.prefix + "/drive_c/Program Files (x86)/Ravelon", ec));
    EXPECT_EQ(Values(kUninstallKey), std::nullopt) << "the uninstall entry is still there";
  }

  // The saver of the system's width in its System32 (on 64-bit Windows the 32-bit installer
  // has file-system redirection off for it), the uninstall entry, and Ravelon the current
  // saver; the uninstall command, QuietUninstallString, in *uninstall.
  void InstallAndCheck(std::string *uninstall) {
    ASSERT_TRUE(RunForOutput(session().setup(), {"/S"})) << "the installer failed";

    const std::optional<std::string> installed =
        x11test::ReadFile(system_.system32() + "/ravelon.scr");
    EXPECT_TRUE(installed && installed == x11test::ReadFile(system_.builtSaver))
        << "System32 does not hold " << system_.builtSaver;
    std::error_code ec;
    if (system_.is64Bit) {
      EXPECT_FALSE(std::filesystem::exists(session().sysWow64Dir() + "/ravelon.scr", ec))
          << "the saver went to the 32-bit system folder";
    }
    EXPECT_TRUE(std::filesystem::exists(system_.uninstallerFolder() + "/uninstall.exe", ec));

    const std::optional<std::map<std::string, RegValue>> entry = Values(kUninstallKey);
    ASSERT_TRUE(entry) << "no uninstall entry in the system's own registry view";
    const std::string uninstaller = std::string("\"") + kUninstaller + "\"";
    const std::map<std::string, RegValue> kExpected = {
        {"DisplayName", {"REG_SZ", "Ravelon"}},
        {"DisplayVersion", {"REG_SZ", RAVELON_VERSION}},
        {"Publisher", {"REG_SZ", "The Ravelon developers"}},
        {"DisplayIcon", {"REG_SZ", kInstalledSaver}},
        {"InstallLocation", {"REG_SZ", "C:\\Program Files\\Ravelon"}},
        {"UninstallString", {"REG_SZ", uninstaller}},
        {"QuietUninstallString", {"REG_SZ", uninstaller + " /S"}},
        {"NoModify", {"REG_DWORD", "0x1"}},
        {"NoRepair", {"REG_DWORD", "0x1"}},
    };
    for (const auto &[name, value] : kExpected) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(entry->contains(name));
      // Windows paths ignore case.
      EXPECT_EQ(Lower(entry->at(name).data), Lower(value.data));
      EXPECT_EQ(entry->at(name).type, value.type);
    }
    ASSERT_TRUE(entry->contains("EstimatedSize"));
    EXPECT_EQ(entry->at("EstimatedSize").type, "REG_DWORD");
    // Kilobytes: the saver and the uninstaller.
    const unsigned long kilobytes = std::stoul(entry->at("EstimatedSize").data, nullptr, 16);
    const uintmax_t saverBytes = std::filesystem::file_size(system_.builtSaver, ec);
    EXPECT_GE(kilobytes * 1024, saverBytes);
    EXPECT_LE(kilobytes * 1024, saverBytes + 1024 * 1024);
    EXPECT_EQ(Lower(CurrentSaver().value_or("none")), Lower(kInstalledSaver));
    *uninstall = entry->at("QuietUninstallString").data;
  }

  // The installed saver, as Windows starts it when the screen has been idle, through the
  // loader of its width.
  void RunTheInstalledSaver(const std::string &loader) {
    x11test::ChildRun *run = &Launch(kInstalledSaver, {"/s"}, loader);
    ASSERT_TRUE(WaitForProgramWindow())
        << "no window appeared; the saver " << run->describe() << Output();
    ExpectTheRoomFillsTheScreen();
    Keys({"space"});
    ASSERT_TRUE(run->waitExit(kWaitMs)) << "a key did not end the saver" << Output();
  }

  // As Windows' list of programs runs it. The uninstaller starts a copy of itself and ends:
  // the uninstall is done when its folder, which it removes last, is gone.
  void Uninstall(const std::string &command) {
    ASSERT_EQ(command, "\"" + std::string(kUninstaller) + "\" /S");
    ASSERT_TRUE(RunForOutput(kUninstaller, {"/S"}));
    std::error_code ec;
    EXPECT_TRUE(WaitUntil([&] { return !std::filesystem::exists(system_.uninstallerFolder(), ec); },
                          kUninstallMs))
        << "the uninstaller did not finish";
  }

  // The whole round on one system: install, the installed saver through the loader of its
  // width, uninstall, and nothing left.
  void InstallRunAndUninstall(const std::string &loader) {
    std::string uninstall;
    ASSERT_NO_FATAL_FAILURE(InstallAndCheck(&uninstall));
    ASSERT_NO_FATAL_FAILURE(RunTheInstalledSaver(loader));
    ASSERT_NO_FATAL_FAILURE(Uninstall(uninstall));
    ExpectNothingInstalled();
    EXPECT_EQ(CurrentSaver(), std::nullopt) << "SCRNSAVE.EXE still names Ravelon";
  }

  System system_;
};

TEST_F(InstallerUnderWine,
       SilentInstallOn64BitWindowsPutsThe64BitSaverInPlaceAndUninstallLeavesNothing) {
  ExpectNothingInstalled();
  // wine may be the 32-bit loader, which would look in SysWOW64.
  InstallRunAndUninstall(session().wine64());
}

// A saver the user chose after installing stays the current one.
TEST_F(InstallerUnderWine, UninstallKeepsAnotherCurrentSaver) {
  std::string uninstall;
  ASSERT_NO_FATAL_FAILURE(InstallAndCheck(&uninstall));
  const std::string other = "C:\\windows\\system32\\other.scr";
  ASSERT_TRUE(Reg({"add", kDesktopKey, "/v", "SCRNSAVE.EXE", "/d", other, "/f"}));
  ASSERT_NO_FATAL_FAILURE(Uninstall(uninstall));
  ExpectNothingInstalled();
  EXPECT_EQ(CurrentSaver(), other);
  Reg({"delete", kDesktopKey, "/v", "SCRNSAVE.EXE", "/f"});
}

// 32-bit Windows, in a 32-bit prefix of the test's own (with its own server): the 32-bit
// build into System32, and the same entries.
TEST_F(InstallerUnderWine,
       SilentInstallOn32BitWindowsPutsThe32BitSaverInPlaceAndUninstallLeavesNothing) {
  system_ = {session().buildDir() + "/wine-prefix-win32", false,
             session().i686Dir() + "/ravelon.scr"};
  for (x11test::EnvChange &change : environment_) {
    if (change.name == "WINEPREFIX")
      change.value = system_.prefix;
  }
  environment_.push_back({"WINEARCH", "win32"});
  std::error_code ec;
  std::filesystem::remove_all(system_.prefix, ec);
  ASSERT_TRUE(std::filesystem::create_directories(system_.prefix, ec)) << system_.prefix;
  x11test::ChildCommand boot;
  boot.program = session().wine();
  boot.args = {"wineboot", "-i"};
  boot.env = environment_;
  boot.stderrPath = scratch_.logs() + "/wineboot.err";
  ASSERT_EQ(x11test::RunToEnd(boot, kBootMs), 0)
      << "no 32-bit prefix: " << x11test::ReadFile(boot.stderrPath).value_or("");
  // Its server ends with the test, whatever the test's end.
  struct ServerEnd {
    x11test::ChildCommand kill;
    ~ServerEnd() { x11test::RunToEnd(kill, kWaitMs); }
  } serverEnd{{session().wineserver(), {"-k"}, environment_, "", "", ""}};

  InstallRunAndUninstall(session().wine());
}

// What one who installs by hand unpacks: each build in a folder of its width's name.
TEST_F(InstallerUnderWine, ZipHoldsBothSaversTheReadmeAndTheLicence) {
  const std::string root = std::string("ravelon-") + RAVELON_VERSION + "-windows";
  x11test::ChildCommand unpack;
  unpack.program = RAVELON_CMAKE;
  unpack.args = {"-E", "tar", "xf", session().zip()};
  unpack.cwd = scratch_.work();
  unpack.stdoutPath = scratch_.logs() + "/unzip.out";
  unpack.stderrPath = scratch_.logs() + "/unzip.err";
  ASSERT_EQ(x11test::RunToEnd(unpack, kWaitMs), 0) << session().zip();

  const std::string source = RAVELON_SOURCE_DIR;
  const std::map<std::string, std::string> kFiles = {
      {root + "/x64/ravelon.scr", session().scr()},
      {root + "/x86/ravelon.scr", session().i686Dir() + "/ravelon.scr"},
      {root + "/README.txt", source + "/README.md"},
      {root + "/LICENSE.txt", source + "/LICENSE"},
  };
  std::set<std::string> expected;
  for (const auto &[name, from] : kFiles) {
    expected.insert(name);
    const std::optional<std::string> unpacked = x11test::ReadFile(scratch_.work() + "/" + name);
    ASSERT_TRUE(unpacked) << name;
    EXPECT_TRUE(unpacked == x11test::ReadFile(from)) << name << " is not " << from;
  }
  EXPECT_EQ(x11test::FilesUnder(scratch_.work()), expected);
}

} // namespace
} // namespace winetest
