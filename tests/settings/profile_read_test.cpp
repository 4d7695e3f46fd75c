// GetPrivateProfileStringA against small fixture files: layout rules, line ends, defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/profile/profile.h"
#include "tests/settings/tempdir.h"

namespace {

using namespace std::string_literals;

// One row: the whole content of the file, the lookup, and what it must give. The content is a
// std::string because the UTF-16 rows hold zero bytes, which would end a C string early; those
// rows need the s suffix to keep their full length.
struct ReadCase {
  const char *what;
  std::string file;
  const char *section;
  const char *key;
  const char *expected; // "<default>" stands for the default given
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

// Writes the row's bytes into a fresh folder, looks up one key and checks the text in the buffer,
// the returned count, and that the file still holds the same bytes.
TEST_P(ProfileRead, FindsTheValueOrGivesTheDefault) {
  const ReadCase &c = GetParam();
  TempDir dir;
  dir.Write("t.ini", c.file);
  // Must stay larger than the longest expected text plus its closing zero, or the value would come
  // back cut.
  char buffer[64];
  DWORD n = GetPrivateProfileStringA(c.section, c.key, "<default>", buffer, sizeof buffer,
                                     dir.Path("t.ini").c_str());
  EXPECT_STREQ(buffer, c.expected);
  // The count leaves out the closing zero. "k=" gives 0, while an absent key gives 9, the length
  // of "<default>", so an empty value and a missing key stay distinct.
  EXPECT_EQ(n, std::string(c.expected).size());
  EXPECT_EQ(dir.Read("t.ini"), c.file) << "reading changed the file";
}

// In "UTF-16 read as UTF-8" the bytes E9 00 and AC 20 are the units U+00E9 and U+20AC, expected
// back as C3 A9 and E2 82 AC. A UTF-8 mark counts only at the very start: further down it is part
// of its line, so the [S] behind it opens no section. One stray last byte makes the whole UTF-16
// text unreadable, so even the complete k=v before it gives the default.
const ReadCase kReadCases[] = {
    {"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
    {"section in another case", "[CurrentSettings]\r\nBallCount=5\r\n", "currentsettings",
     "BallCount", "5"},
    {"key in another case", "[CurrentSettings]\r\nballcount=5\r\n", "CurrentSettings", "BallCount",
     "5"},
    {"blanks around key and value", "[S]\r\n  k \t=  v w \t\r\n", "S", "k", "v w"},
    {"blanks inside and around the brackets", "  [  S \t]  \r\nk=v\r\n", "S", "k", "v"},
    {"text after the closing bracket", "[S] trailing\r\nk=v\r\n", "S", "k", "v"},
    {"double quotes removed", "[S]\r\nk=\"a b\"\r\n", "S", "k", "a b"},
    {"single quotes removed", "[S]\r\nk=' a '\r\n", "S", "k", " a "},
    {"quotes and blanks", "[S]\r\nk=  \"x\"  \r\n", "S", "k", "x"},
    {"only one pair removed", "[S]\r\nk=\"\"x\"\"\r\n", "S", "k", "\"x\""},
    {"mismatched quotes kept", "[S]\r\nk='x\"\r\n", "S", "k", "'x\""},
    {"a lone quote kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
    {"inner quotes kept", "[S]\r\nk=a\"b\"\r\n", "S", "k", "a\"b\""},
    {"first equals sign splits", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
    {"LF line ends", "[A]\nx=1\n[S]\nk=v\ny=2\n", "S", "k", "v"},
    {"CR line ends", "[A]\rx=1\r[S]\rk=v\ry=2\r", "S", "k", "v"},
    {"mixed line ends", "[A]\r\nk=a\r[S]\nk=v\r\n", "S", "k", "v"},
    {"no line end at the end", "[S]\r\nk=v", "S", "k", "v"},
    {"key before any section", "k=outside\r\n[S]\r\nx=1\r\n", "S", "k", "<default>"},
    {"key before any section, no sections", "k=outside\r\n", "", "k", "<default>"},
    {"duplicate key: the first wins", "[S]\r\nk=first\r\nk=second\r\n", "S", "k", "first"},
    {"duplicate key in another case", "[S]\r\nK=first\r\nk=second\r\n", "S", "k", "first"},
    {"section seen twice", "[S]\r\na=1\r\n[T]\r\nk=t\r\n[S]\r\nk=s\r\n", "S", "k", "s"},
    {"key in another section only", "[T]\r\nk=t\r\n[S]\r\n", "S", "k", "<default>"},
    {"missing section", "[T]\r\nk=t\r\n", "S", "k", "<default>"},
    {"missing key", "[S]\r\nx=1\r\n", "S", "k", "<default>"},
    {"empty value is a value", "[S]\r\nk=\r\n", "S", "k", ""},
    {"blank value is empty", "[S]\r\nk=   \r\n", "S", "k", ""},
    {"empty quotes are empty", "[S]\r\nk=\"\"\r\n", "S", "k", ""},
    {"comment line is not a key", "[S]\r\n;k=c\r\n", "S", "k", "<default>"},
    {"indented comment line", "[S]\r\n  ; k=c\r\n", "S", "k", "<default>"},
    {"line without equals sign", "[S]\r\nk\r\n", "S", "k", "<default>"},
    {"prefix of a key does not match", "[S]\r\nkey=1\r\n", "S", "k", "<default>"},
    {"prefix of a section does not match", "[Sec]\r\nk=1\r\n", "S", "k", "<default>"},
    {"empty file", "", "S", "k", "<default>"},
    {"UTF-8 mark before the first section", "\xEF\xBB\xBF[CurrentSettings]\r\nBallCount=5\r\n",
     "CurrentSettings", "BallCount", "5"},
    {"UTF-8 mark before a key outside any section", "\xEF\xBB\xBFk=1\r\n[S]\r\n", "S", "k",
     "<default>"},
    {"UTF-8 mark only at the start", "[A]\r\n\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "<default>"},
    {"UTF-16 little-endian", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s, "S", "k", "v"},
    {"UTF-16 big-endian", "\xFE\xFF\0[\0S\0]\0\r\0\n\0k\0=\0v"s, "S", "k", "v"},
    {"UTF-16 read as UTF-8", "\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE9\0\xAC\x20"s, "S", "k",
     "\xC3\xA9\xE2\x82\xAC"},
    {"UTF-16 with a stray last byte", "\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0!"s, "S", "k", "<default>"},
};

INSTANTIATE_TEST_SUITE_P(Layout, ProfileRead, ::testing::ValuesIn(kReadCases),
                         [](const auto &info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique. "key in another case" becomes
                           // key_in_another_case; two rows that differ only in punctuation would
                           // collide.
                           std::string name;
                           for (char ch : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

struct CutCase {
  // Passed as the key: "k" is in the file and holds abcdef, "x" is not and gives DEFAULT.
  const char *value;
  // Counts the closing zero: size 6 leaves room for abcde, size 1 for the zero alone. Keep it
  // below 16, the length of the test's buffer, since the byte at this index is inspected.
  DWORD size;
  const char *expected;
};

TEST(ProfileReadCut, ValueAndDefaultAreCutToSizeLessOne) {
  TempDir dir;
  dir.Write("t.ini", "[S]\r\nk=abcdef\r\n");
  const std::string file = dir.Path("t.ini");
  const CutCase cases[] = {{"k", 7, "abcdef"}, {"k", 6, "abcde"}, {"k", 2, "a"},
                           {"k", 1, ""},       {"x", 4, "DEF"},   {"x", 3, "DE"}};
  for (const CutCase &c : cases) {
    char buffer[16];
    // A known filler, so that a byte written beyond the given size shows up.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    DWORD n = GetPrivateProfileStringA("S", c.value, "DEFAULT", buffer, c.size, file.c_str());
    EXPECT_STREQ(buffer, c.expected) << c.value << " size " << c.size;
    EXPECT_EQ(n, std::string(c.expected).size());
    // The first byte past the size given: with size 7 the text takes 0 to 5, the zero takes 6, and
    // 7 must still be the filler.
    EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
  }
}

// With size 0 there is no room even for the closing zero, so the buffer must stay unterminated and
// the count is 0.
TEST(ProfileReadCut, SizeZeroTouchesNothing) {
  TempDir dir;
  dir.Write("t.ini", "[S]\r\nk=abc\r\n");
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "d", buffer, 0, dir.Path("t.ini").c_str()), 0u);
  EXPECT_EQ(buffer[0], '#');
}

TEST(ProfileReadFile, MissingFileGivesTheDefaultAndIsNotCreated) {
  TempDir dir;
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "dflt", buffer, sizeof buffer,
                                     dir.Path("none.ini").c_str()),
            4u);
  EXPECT_STREQ(buffer, "dflt");
  // Here the folders are missing too. The lookup still gives the default, and the empty listing
  // below shows that neither file nor folder was made.
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "dflt", buffer, sizeof buffer,
                                     dir.Path("no/folder/none.ini").c_str()),
            4u);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(ProfileReadFile, BackslashesSeparateFolders) {
  TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir.Path("sub")));
  dir.Write("sub/t.ini", "[S]\r\nk=v\r\n");
  std::string windowsStyle = dir.path() + "\\sub\\t.ini";
  char buffer[16];
  GetPrivateProfileStringA("S", "k", "d", buffer, sizeof buffer, windowsStyle.c_str());
  EXPECT_STREQ(buffer, "v");
}

} // namespace
