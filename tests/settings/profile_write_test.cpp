// WritePrivateProfileStringA as an edit of the file's bytes: where a value goes, and that every
// line it does not own stays as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/profile/profile.h"
#include "tests/settings/tempdir.h"
#include "tests/settings/write_now.h"

namespace {

using namespace std::string_literals;

// The text in UTF-16 with its byte-order mark, each 8-bit character one unit.
std::string Utf16(std::string_view text, bool bigEndian = false) {
  // The mark decides the byte order of all that follows: FE FF puts the high byte first, FF FE the
  // low byte.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char ch : text) {
    // The high byte is always zero: "[" becomes 5B 00, or 00 5B in big-endian. Text with
    // multi-byte UTF-8 characters would come out as one unit per byte, so the row with such
    // characters spells out its bytes instead.
    bytes += bigEndian ? '\0' : ch;
    bytes += bigEndian ? ch : '\0';
  }
  return bytes;
}

// Must stay above kEditCases, which builds rows from it: objects like these are initialized in the
// order they are defined within a file.
const std::string kMark = "\xEF\xBB\xBF";

// One row: the file's bytes before the write, the write itself, and all its bytes afterwards.
struct EditCase {
  const char *what;
  std::string before;
  const char *section;
  const char *key;
  // Also the text expected on reading back, so it must be one that the reader returns unchanged:
  // without blanks at its ends or a pair of quotes around it.
  const char *value;
  // The rows fix where a new key goes: after the last line of its section that is not blank, so
  // comments stay above it and blank lines below. If sections repeat, a key found in a later one
  // is replaced there, but a new key goes into the first. Added lines end in CR LF even in an
  // LF-only file, and a last line without an end gets one before anything is added after it.
  std::string after;
};

class ProfileWrite : public ::testing::TestWithParam<EditCase> {};

// Checks each edit twice: the whole file against the expected bytes, which catches any change to a
// neighbouring line, then the value through the reader, which catches a line that looks right but
// is not found.
TEST_P(ProfileWrite, EditsOnlyWhatItOwns) {
  const EditCase &c = GetParam();
  TempDir dir;
  dir.Write("t.ini", c.before);
  ASSERT_NE(WriteNow(c.section, c.key, c.value, dir.Path("t.ini").c_str()), 0);
  EXPECT_EQ(dir.Read("t.ini"), c.after);
  char buffer[64];
  GetPrivateProfileStringA(c.section, c.key, "<default>", buffer, sizeof buffer,
                           dir.Path("t.ini").c_str());
  EXPECT_STREQ(buffer, c.value) << "the value written does not read back";
}

// The last row guards against working on bytes instead of units: U+20AC is stored as AC 20, which
// contains the byte of a blank, and the surrogate D83D as 3D D8, which contains the byte of an
// equals sign. Neither may be taken for a separator, and the lone surrogate must survive although
// it is no valid character. Its literals are split before "1" and "2" because \0 followed by such
// a digit would be read as one octal escape.
const EditCase kEditCases[] = {
    {"empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
    {"section appended at the end", "[A]\r\nx=1\r\n", "B", "k", "v",
     "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"section appended after a last line without line end", "[A]\r\nx=1", "B", "k", "v",
     "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"section appended after trailing comment", "[A]\r\nx=1\r\n; end\r\n\r\n", "B", "k", "v",
     "[A]\r\nx=1\r\n; end\r\n\r\n[B]\r\nk=v\r\n"},
    {"value replaced in place, neighbours and order kept", "[S]\r\na=1\r\nk=2\r\nb=3\r\n", "S", "k",
     "9", "[S]\r\na=1\r\nk=9\r\nb=3\r\n"},
    {"key's spelling and the text before the value kept",
     "[currentsettings]\r\n  BALLCOUNT = 5 \r\nx=1\r\n", "CurrentSettings", "BallCount", "7",
     "[currentsettings]\r\n  BALLCOUNT = 7 \r\nx=1\r\n"},
    {"tab around the equals sign kept", "[S]\r\nk\t=\t1\r\n", "S", "k", "22",
     "[S]\r\nk\t=\t22\r\n"},
    {"quoted value replaced inside its quotes", "[S]\r\nk=\"old\"\r\n", "S", "k", "new",
     "[S]\r\nk=\"new\"\r\n"},
    {"empty value filled where it stood", "[S]\r\nk=  \r\n", "S", "k", "v", "[S]\r\nk=v  \r\n"},
    {"value on a last line without line end", "[S]\r\nk=1", "S", "k", "9", "[S]\r\nk=9"},
    {"key added after the last key line", "[S]\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n", "S", "k", "v",
     "[S]\r\na=1\r\nb=2\r\nk=v\r\n[T]\r\nc=3\r\n"},
    {"key added after a trailing comment, before blank lines",
     "[S]\r\na=1\r\n; note\r\n\r\n[T]\r\n", "S", "k", "v",
     "[S]\r\na=1\r\n; note\r\nk=v\r\n\r\n[T]\r\n"},
    {"key added after a foreign line, blank lines inside kept",
     "[S]\r\na=1\r\n\r\nno equals\r\n \t\r\n", "S", "k", "v",
     "[S]\r\na=1\r\n\r\nno equals\r\nk=v\r\n \t\r\n"},
    {"key added after a comment on a last line without line end", "[S]\r\na=1\r\n;end", "S", "k",
     "v", "[S]\r\na=1\r\n;end\r\nk=v\r\n"},
    {"key added to a section without keys", "[S]\r\n[T]\r\nc=3\r\n", "S", "k", "v",
     "[S]\r\nk=v\r\n[T]\r\nc=3\r\n"},
    {"key added to a last section without line end", "[S]\r\na=1", "S", "k", "v",
     "[S]\r\na=1\r\nk=v\r\n"},
    {"key added after a header without line end", "[S]", "S", "k", "v", "[S]\r\nk=v\r\n"},
    {"the first of duplicate keys replaced", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "9",
     "[S]\r\nk=9\r\nk=2\r\n"},
    {"key outside any section left alone", "k=1\r\n[S]\r\n", "S", "k", "2",
     "k=1\r\n[S]\r\nk=2\r\n"},
    {"key in a repeated section replaced there", "[S]\r\na=1\r\n[T]\r\n[S]\r\nk=1\r\n", "S", "k",
     "2", "[S]\r\na=1\r\n[T]\r\n[S]\r\nk=2\r\n"},
    {"new key goes to the first of repeated sections", "[S]\r\na=1\r\n[T]\r\n[S]\r\nb=1\r\n", "S",
     "k", "2", "[S]\r\na=1\r\nk=2\r\n[T]\r\n[S]\r\nb=1\r\n"},
    {"comments and foreign lines byte for byte",
     "; top comment \r\njunk line\r\n[S]\r\n  ; c = 1  \r\n\t\r\nno equals\r\nk=1\r\n[T] x\r\n",
     "S", "k", "2",
     "; top comment \r\njunk line\r\n[S]\r\n  ; c = 1  \r\n\t\r\nno equals\r\nk=2\r\n[T] x\r\n"},
    {"LF-only lines kept", "x\n[S]\na=1\nk=1\nb=2\n", "S", "k", "2", "x\n[S]\na=1\nk=2\nb=2\n"},
    {"CR-only lines kept", "[S]\rk=1\rb=2\r", "S", "k", "5", "[S]\rk=5\rb=2\r"},
    {"key added in an LF-only file", "[S]\na=1\n", "S", "k", "v", "[S]\na=1\nk=v\r\n"},
    {"empty value written", "[S]\r\nk=1\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
    {"UTF-8 mark kept, value replaced", kMark + "[S]\r\nk=1\r\n", "S", "k", "9",
     kMark + "[S]\r\nk=9\r\n"},
    {"UTF-8 mark kept, key added to its section", kMark + "[S]\r\na=1\r\n", "S", "k", "v",
     kMark + "[S]\r\na=1\r\nk=v\r\n"},
    {"UTF-8 mark alone", kMark, "S", "k", "v", kMark + "[S]\r\nk=v\r\n"},
    {"UTF-16 value replaced in UTF-16", Utf16("[S]\r\nk=1\r\n"), "S", "k", "9",
     Utf16("[S]\r\nk=9\r\n")},
    {"UTF-16 section appended in UTF-16", Utf16("[A]\r\nx=1\r\n"), "S", "k", "v",
     Utf16("[A]\r\nx=1\r\n[S]\r\nk=v\r\n")},
    {"UTF-16 big-endian key added", Utf16("[S]\r\na=1\r\n", true), "S", "k", "v",
     Utf16("[S]\r\na=1\r\nk=v\r\n", true)},
    // n=, then U+20AC, a surrogate pair (U+1F400) and a lone high surrogate.
    {"UTF-16 characters beyond 8 bits kept",
     "\xFF\xFE[\0S\0]\0\r\0\n\0n\0=\0\xAC\x20=\xD8\x00\xDC\x01\xD8\r\0\n\0k\0=\0"
     "1\0"s,
     "S", "k", "2",
     "\xFF\xFE[\0S\0]\0\r\0\n\0n\0=\0\xAC\x20=\xD8\x00\xDC\x01\xD8\r\0\n\0k\0=\0"
     "2\0"s},
};

INSTANTIATE_TEST_SUITE_P(Edits, ProfileWrite, ::testing::ValuesIn(kEditCases),
                         [](const auto &info) {
                           // Characters other than letters and digits become underscores, as test
                           // names require: "LF-only lines kept" runs as LF_only_lines_kept. A new
                           // row needs a description that stays unique after this.
                           std::string name;
                           for (char ch : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// A file whose text cannot be edited and written back as it is encoded is left alone.
TEST(ProfileWriteFile, RefusesWhatCannotBeWrittenInTheFilesEncoding) {
  struct Unwritable {
    const char *what;
    std::string file;
    const char *value;
  };
  // The first text is 10 characters, so 22 bytes with its mark; the extra "x" makes 23 and leaves
  // half a unit. In the second, E9 opens a three-byte UTF-8 sequence that never continues, so the
  // value has no UTF-16 form.
  const Unwritable cases[] = {
      {"UTF-16 with a stray last byte", Utf16("[S]\r\nk=1\r\n") + "x", "2"},
      {"a value that is not UTF-8, into UTF-16", Utf16("[S]\r\nk=1\r\n"), "caf\xE9"},
  };
  for (const Unwritable &c : cases) {
    TempDir dir;
    dir.Write("t.ini", c.file);
    EXPECT_EQ(WriteNow("S", "k", c.value, dir.Path("t.ini").c_str()), 0) << c.what;
    EXPECT_EQ(dir.Read("t.ini"), c.file) << c.what;
    // A refused write must not leave a temporary file behind either.
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"}) << c.what;
  }
}

TEST(ProfileWriteFile, CreatesAMissingFile) {
  TempDir dir;
  ASSERT_NE(WriteNow("CurrentSettings", "AutoChangeTime", "600000", dir.Path("new.ini").c_str()),
            0);
  // A new file starts with the section header, without a byte-order mark, and uses CR LF.
  EXPECT_EQ(dir.Read("new.ini"), "[CurrentSettings]\r\nAutoChangeTime=600000\r\n");
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"new.ini"});
}

TEST(ProfileWriteFile, BackslashesSeparateFolders) {
  TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir.Path("sub")));
  std::string windowsStyle = dir.path() + "\\sub\\t.ini";
  ASSERT_NE(WriteNow("S", "k", "v", windowsStyle.c_str()), 0);
  EXPECT_EQ(dir.Read("sub/t.ini"), "[S]\r\nk=v\r\n");
}

// Texts that would not read back as the one key line they are meant to be: refused, file kept.
TEST(ProfileWriteFile, RefusesNamesAndValuesThatWouldBreakTheLayout) {
  struct Bad {
    const char *section, *key, *value;
  };
  // Each text would change the layout: the value "a\r\nb=c" would add a second key line, the key
  // "a=b" would read back as key a, "S]x" would end its header at the first bracket, "[k" would
  // look like a header and ";k" like a comment. In Windows a null key or value asks for a
  // deletion; here it is refused like a null section.
  const Bad cases[] = {
      {"S", "k", "a\r\nb=c"}, {"S", "k", "a\rb"},  {"S", "k", "a\nb"},  {"S", "a=b", "v"},
      {"S", "k\r\n[T]", "v"}, {"S]x", "k", "v"},   {"S\n", "k", "v"},   {"S", "[k", "v"},
      {"S", ";k", "v"},       {nullptr, "k", "v"}, {"S", nullptr, "v"}, {"S", "k", nullptr},
  };
  // One folder serves all cases, so the file is compared after each write to tie a change to the
  // case that made it.
  TempDir dir;
  const std::string before = "[S]\r\nk=1\r\n";
  dir.Write("t.ini", before);
  for (const Bad &b : cases) {
    // Null names are replaced in the message, as streaming a null C string is undefined.
    EXPECT_EQ(WriteNow(b.section, b.key, b.value, dir.Path("t.ini").c_str()), 0)
        << (b.section ? b.section : "(null)") << " / " << (b.key ? b.key : "(null)");
    EXPECT_EQ(dir.Read("t.ini"), before);
  }
  // Once at the end is enough: nothing in the loop removes files, so a leftover from an earlier
  // case would still be listed.
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"t.ini"});
}

} // namespace
