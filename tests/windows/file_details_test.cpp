// Each Windows file as Windows reads it (tests/windows/file_details.cpp under Wine): the version
// resource that Explorer's Details show, string 1 that the Screen Saver Settings list shows, and
// the activation context the loader makes of the manifest. And each file is stripped.
#include <gmock/gmock.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <unistd.h>

#include "tests/windows/wine_test.h"
#include "tests/x11/scratch.h"

namespace winetest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

struct ProgramFile {
  const char *name;
  bool i686;
  const char *file;
  const char *description;
};

const ProgramFile kFiles[] = {
    {"x86_64_exe", false, "ravelon.exe", "Ravelon, a chaotic-motion simulation"},
    {"x86_64_scr", false, "ravelon.scr", "Ravelon screen saver"},
    {"i686_exe", true, "ravelon.exe", "Ravelon, a chaotic-motion simulation"},
    {"i686_scr", true, "ravelon.scr", "Ravelon screen saver"},
};

// The probe's "name=value" lines; a name may come more than once.
std::multimap<std::string, std::string> Details(const std::string &output) {
  std::multimap<std::string, std::string> details;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos)
      details.emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  return details;
}

std::vector<std::string> All(const std::multimap<std::string, std::string> &details,
                             const std::string &name) {
  std::vector<std::string> values;
  for (auto [at, end] = details.equal_range(name); at != end; ++at)
    values.push_back(at->second);
  return values;
}

uint32_t Get(const std::string &s, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes; i-- > 0;)
    v = (v << 8) | static_cast<unsigned char>(s.at(at + size_t(i)));
  return v;
}

class FileDetailsUnderWine : public WineTest, public ::testing::WithParamInterface<ProgramFile> {
protected:
  std::string Path() const {
    const WineSession &s = WineSession::Get();
    return (GetParam().i686 ? s.i686Dir() : s.buildDir()) + "/" + GetParam().file;
  }
};

TEST_P(FileDetailsUnderWine, VersionStringOneAndManifestAreWhatWindowsReads) {
  if (::access(session().fileDetails().c_str(), R_OK) != 0)
    GTEST_SKIP() << session().fileDetails() << " is missing: tests/windows/run.sh builds it";
  const std::optional<std::string> output =
      RunForOutput(session().fileDetails(), {WineSession::WindowsPath(Path())});
  ASSERT_TRUE(output);
  const auto details = Details(*output);
  const std::string version = RAVELON_VERSION;
  const std::map<std::string, std::string> kExpected = {
      {"fixed.FileVersion", version + ".0"},
      {"fixed.ProductVersion", version + ".0"},
      {"fixed.FileType", "1"}, // an application
      {"string.ProductName", "Ravelon"},
      {"string.FileDescription", GetParam().description},
      {"string.FileVersion", version},
      {"string.ProductVersion", version},
      {"string.LegalCopyright", "Copyright (c) 2027 The Ravelon developers"},
      {"string.OriginalFilename", GetParam().file},
      {"string1", "Ravelon"},
      {"manifests", "1"},
      {"context", "ok"},
      {"setting.dpiAware", "true/pm"},
      {"setting.dpiAwareness", "PerMonitorV2,PerMonitor"},
      {"runLevel", "1"}, // as the invoker
      {"uiAccess", "0"},
  };
  for (const auto &[name, value] : kExpected)
    EXPECT_EQ(All(details, name), std::vector<std::string>{value}) << name << "\n" << *output;
  // Vista, 7, 8, 8.1, and 10 with 11.
  EXPECT_THAT(All(details, "supportedOS"),
              UnorderedElementsAreArray({"{e2011457-1546-43c5-a5fe-008deee3d3f0}",
                                         "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                                         "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                                         "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                                         "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}))
      << *output;
  // The loader found Common Controls 6 for the dependency.
  const std::vector<std::string> assemblies = All(details, "assembly");
  EXPECT_THAT(assemblies, Contains(HasSubstr("Ravelon.Ravelon,"))) << *output;
  EXPECT_THAT(assemblies,
              Contains(::testing::AllOf(::testing::StartsWith("Microsoft.Windows.Common-Controls,"),
                                        HasSubstr("publicKeyToken=\"6595b64144ccf1df\""),
                                        HasSubstr("version=\"6.0."))))
      << *output;
}

// No symbol table and no debug sections (whose long names need the symbols' string table).
TEST_P(FileDetailsUnderWine, IsStripped) {
  const std::optional<std::string> file = x11test::ReadFile(Path());
  ASSERT_TRUE(file) << Path();
  ASSERT_GT(file->size(), 0x40u);
  const size_t pe = Get(*file, 0x3C, 4);
  ASSERT_EQ(file->substr(pe, 4), std::string("PE\0\0", 4));
  const size_t coff = pe + 4;
  EXPECT_EQ(Get(*file, coff + 8, 4), 0u) << "a symbol table";
  EXPECT_EQ(Get(*file, coff + 12, 4), 0u) << "symbols";
  const size_t sections = Get(*file, coff + 2, 2);
  const size_t table = coff + 20 + Get(*file, coff + 16, 2);
  for (size_t i = 0; i < sections; ++i) {
    const std::string name = file->substr(table + 40 * i, 8).c_str();
    EXPECT_FALSE(name.starts_with("/") || name.starts_with(".debug")) << "section " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FileDetailsUnderWine, ::testing::ValuesIn(kFiles),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace winetest
