// One Wine setup for the whole run of the Windows build's tests: an X server of its own, a fresh
// Wine prefix in the Windows build folder (Wine's first start in a prefix is slow, so it is made
// once), and the programs under test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/x11/child_run.h"
#include "tests/x11/x_client.h"
#include "tests/x11/xvfb_server.h"

namespace winetest {

class WineSession : public ::testing::Environment {
public:
  // buildDir holds ravelon.exe and ravelon.scr, the packages (make windows-installer) and
  // tests/ravelon-preview-host.exe and ravelon-file-details.exe; i686Dir the i686 build.
  WineSession(std::string buildDir, std::string i686Dir);
  static WineSession &Get();

  void SetUp() override;
  void TearDown() override;

  // Empty when the server and the prefix are ready; otherwise what went wrong.
  const std::string &failure() const { return failure_; }
  // Empty when the program was built; otherwise which file is missing.
  std::string missingProgram() const;

  std::string exe() const { return buildDir_ + "/ravelon.exe"; }
  std::string scr() const { return buildDir_ + "/ravelon.scr"; }
  std::string host() const { return buildDir_ + "/tests/ravelon-preview-host.exe"; }
  std::string fileDetails() const { return buildDir_ + "/tests/ravelon-file-details.exe"; }
  // The packages that make windows-installer writes.
  std::string setup() const { return buildDir_ + "/ravelon-" RAVELON_VERSION "-setup.exe"; }
  std::string zip() const { return buildDir_ + "/ravelon-" RAVELON_VERSION "-windows.zip"; }
  const std::string &buildDir() const { return buildDir_; }
  const std::string &i686Dir() const { return i686Dir_; }
  // The profile functions' tests built for Windows (tests/windows/profile).
  std::string profileTests() const { return buildDir_ + "/tests/ravelon-profile-tests.exe"; }
  std::string prefix() const { return buildDir_ + "/wine-prefix"; }
  // The system's Windows directory in the prefix, where earlier versions kept the saver's file.
  std::string windowsDir() const { return prefix() + "/drive_c/windows"; }
  // The user's folders in the prefix: roaming and local application data (empty before the
  // prefix is made), and the saver's settings folder in the former, %APPDATA%\Ravelon.
  std::string appData() const;
  std::string localAppData() const;
  std::string saverDir() const { return appData() + "/Ravelon"; }
  // Where 64-bit programs find their system folder, and where 32-bit ones are sent instead.
  std::string system32Dir() const { return windowsDir() + "/system32"; }
  std::string sysWow64Dir() const { return windowsDir() + "/syswow64"; }
  const std::string &wine() const { return wine_; }
  const std::string &wineserver() const { return wineserver_; }
  // Wine's 64-bit loader. With wine32 installed, wine is the 32-bit one, which resolves a
  // program's Windows path as a 32-bit program would, System32 as SysWOW64.
  const std::string &wine64() const { return wine64_; }
  const std::string &display() const { return server_->display(); }
  x11test::XClient &x() { return *x_; }

  // Every Wine process's environment: our server, our prefix, no debug output, no Mono or Gecko
  // installer, no desktop menu entries written for the user.
  std::vector<x11test::EnvChange> Environment() const;
  // A Unix path as a Windows program names it (Wine's drive Z: is the Unix root).
  static std::string WindowsPath(const std::string &path);

private:
  bool RunTool(const std::string &program, const std::vector<std::string> &args, int timeoutMs);
  // A fresh prefix with its server kept for the run; false, and why, when Wine would not start.
  bool MakePrefix(std::string *why);
  // The end of the last tool's standard error.
  std::string ToolErrors() const;

  std::string buildDir_, i686Dir_;
  std::string wine_, wine64_, wineboot_, wineserver_;
  std::unique_ptr<x11test::XvfbServer> server_;
  std::unique_ptr<x11test::XClient> x_;
  std::string failure_;
  bool serverKept_ = false;
};

} // namespace winetest
