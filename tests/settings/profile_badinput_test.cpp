// The profile functions on files no settings file should ever be: nothing crashes, nothing
// readable gives the default, and a write afterwards leaves a file that reads back.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/profile/profile.h"
#include "tests/settings/tempdir.h"

namespace {

// Reads and writes settings through the profile functions on damaged files, on things that are not
// regular files, and with null or empty arguments. Reads go through a helper that surrounds the
// call with checks: the returned length is below the size, a terminator stands at that length, and
// a guard byte just past the size is untouched. The parameterized test takes each damaged file
// through read, write and read again, while the plain tests at the end expect the writes to be
// refused.
std::string Get(const std::string &file, const char *section, const char *key, DWORD size = 500) {
  std::string buffer(size + 1, '#');
  DWORD n = GetPrivateProfileStringA(section, key, "<default>", buffer.data(), size, file.c_str());
  EXPECT_LT(n, size);
  EXPECT_EQ(buffer[n], '\0');
  EXPECT_EQ(buffer[size], '#') << "wrote past the buffer";
  return buffer.substr(0, n);
}

std::string Garbage(size_t size, unsigned seed) {
  // Bytes weighted towards the ones the layout gives a meaning to.
  const std::string special = std::string("[]=;\"' \t\r\n\0", 11);
  // The fixed seed makes the same bytes on each run, which the expected "<default>" of the garbage
  // rows depends on.
  std::mt19937 gen(seed);
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    unsigned r = gen();
    // About a third of the bytes are drawn from the 11 special ones, the NUL included; the others
    // are arbitrary byte values taken from higher bits of the same draw.
    out += r % 3 == 0 ? special[(r >> 8) % special.size()] : char(r >> 16);
  }
  return out;
}

struct BadFile {
  const char *what;
  std::string bytes;
  std::string expected; // the read of S / k before the write
};

class ProfileBadInput : public ::testing::TestWithParam<BadFile> {};

TEST_P(ProfileBadInput, ReadsSafelyAndAWriteLeavesAReadableFile) {
  const BadFile &c = GetParam();
  TempDir dir;
  dir.Write("t.ini", c.bytes);
  const std::string file = dir.Path("t.ini");
  EXPECT_EQ(Get(file, "S", "k"), c.expected);
  // Size 1 has room for the terminator alone. The returned texts of this read and the next do not
  // matter: the checks inside Get are the test.
  Get(file, "S", "k", 1);
  Get(file, "", "", 3);

  // The first write goes to a section that the damaged file does not have, the second to the very
  // key read above. Both must read back, whatever bytes surround them.
  ASSERT_NE(WritePrivateProfileStringA("CurrentSettings", "BallCount", "42", file.c_str()), 0);
  ASSERT_NE(WritePrivateProfileStringA("S", "k", "written", file.c_str()), 0);
  EXPECT_EQ(Get(file, "CurrentSettings", "BallCount"), "42");
  EXPECT_EQ(Get(file, "S", "k"), "written");
  // Checked after the reads, which flush pending writes, so a temporary file left over from
  // replacing the file would show up here.
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"});
}

// Rows with a NUL byte pass an explicit length, since a string built from the bare literal would
// end at that byte. The 100 KB value comes back as 499 characters because Get offers 500 and one
// goes to the terminator.
const BadFile kBadFiles[] = {
    {"binary garbage", Garbage(20000, 1), "<default>"},
    {"more binary garbage", Garbage(4096, 7), "<default>"},
    {"a line of 100 KB", std::string(100000, 'x'), "<default>"},
    {"a line of 100 KB of brackets", std::string(100000, '['), "<default>"},
    {"a key line of 100 KB before the key", "[S]\r\n" + std::string(100000, 'a') + "=b\r\nk=v\r\n",
     "v"},
    {"a value of 100 KB cut to the buffer", "[S]\r\nk=" + std::string(100000, 'v') + "\r\n",
     std::string(499, 'v')},
    {"no line ends at all", "[S]k=1 x=2 ; y", "<default>"},
    {"only line ends", std::string(5000, '\r') + std::string(5000, '\n'), "<default>"},
    {"CR only", "[S]\rk=cr\r", "cr"},
    {"LF only", "[S]\nk=lf\n", "lf"},
    {"a NUL byte inside the value", std::string("[S]\r\nk=ab\0cd\r\n", 14), "ab"},
    {"a NUL byte in the section name", std::string("[S\0]\r\nk=v\r\n", 11), "<default>"},
    {"a NUL byte in the key name", std::string("[S]\r\nk\0=v\r\n", 11), "<default>"},
    {"only NUL bytes", std::string(1000, '\0'), "<default>"},
    {"unclosed section", "[S\r\nk=v\r\n", "v"},
    {"unclosed quote", "[S]\r\nk=\"v\r\n", "\"v"},
};

INSTANTIATE_TEST_SUITE_P(Files, ProfileBadInput, ::testing::ValuesIn(kBadFiles),
                         [](const auto &info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique. "CR only" becomes "CR_only", so two
                           // descriptions that differ only in punctuation would collide.
                           std::string name;
                           for (char ch : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(ProfileBadInput, DirectoryInPlaceOfTheFile) {
  TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir.Path("t.ini")));
  EXPECT_EQ(Get(dir.Path("t.ini"), "S", "k"), "<default>");
  EXPECT_EQ(WritePrivateProfileStringA("S", "k", "v", dir.Path("t.ini").c_str()), 0);
}

#ifndef _WIN32
// Symbolic links and FIFOs are POSIX files: these cases hold on Linux only.
TEST(ProfileBadInput, LinkLoop) {
  TempDir dir;
  ASSERT_EQ(::symlink("b.ini", dir.Path("a.ini").c_str()), 0);
  ASSERT_EQ(::symlink("a.ini", dir.Path("b.ini").c_str()), 0);
  EXPECT_EQ(Get(dir.Path("a.ini"), "S", "k"), "<default>");
  EXPECT_EQ(WritePrivateProfileStringA("S", "k", "v", dir.Path("a.ini").c_str()), 0);
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"a.ini", "b.ini"}));
}

TEST(ProfileBadInput, FifoInPlaceOfTheFileDoesNotHang) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.Path("t.ini").c_str(), 0644), 0);
  EXPECT_EQ(Get(dir.Path("t.ini"), "S", "k"), "<default>");
  EXPECT_EQ(WritePrivateProfileStringA("S", "k", "v", dir.Path("t.ini").c_str()), 0);
}
#endif

TEST(ProfileBadInput, EmptyAndNullArguments) {
  TempDir dir;
  dir.Write("t.ini", "[S]\r\nk=v\r\n");
  const std::string file = dir.Path("t.ini");
  char buffer[8];
  // A null default counts as an empty one: the call returns length 0 and still terminates the
  // buffer.
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", nullptr, buffer, sizeof buffer, ""), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, "k", "d", buffer, sizeof buffer, file.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileStringA("S", nullptr, "d", buffer, sizeof buffer, file.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "d", nullptr, 8, file.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "d", buffer, sizeof buffer, nullptr), 1u);
  EXPECT_EQ(WritePrivateProfileStringA("S", "k", "v", ""), 0);
  EXPECT_EQ(WritePrivateProfileStringA("S", "k", "v", nullptr), 0);
  // Reads the file directly, showing that the two refused writes, with an empty and a null file
  // name, did not end up in it.
  EXPECT_EQ(dir.Read("t.ini"), "[S]\r\nk=v\r\n");
}

} // namespace
