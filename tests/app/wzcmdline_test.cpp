// The command-line reader: the program part, the parameters cut at single spaces, the program's
// name and folder, and no text (null) kept apart from the empty text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/wzcmdline.h"
#include "platform/api/startup.h"

namespace {

// A null result is no text; anything else is a text, possibly empty.
std::optional<std::string> Text(LPCSTR text) {
  // Null has to be caught first, since building a std::string from a null pointer is undefined
  // behaviour.
  if (!text)
    return std::nullopt;
  // The characters are copied, so a result already taken does not depend on what the reader does
  // with its buffer afterwards.
  return std::string(text);
}

constexpr const char *kNone = nullptr; // expected: no text

// One command line with the answers expected of a reader built from it. In the text fields, kNone
// and "" are different expectations: kNone demands a null result, "" a text of no characters.
struct CmdLineCase {
  const char *name;
  const char *line;
  // Parameter 1 is the program part without its enclosing quotes. A number past the last parameter
  // expects "", while a line whose program part cannot be read, such as an empty one or one with
  // an unclosed quote, expects null for all four.
  const char *param[4]; // parameters 1 to 4
  const char *appName;
  const char *appPath;
};

// Turns a table entry into the same form that Text gives a result, so that EXPECT_EQ compares
// contents rather than pointers, and null matches only null.
std::optional<std::string> Expected(const char *text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

// The command line is state of the whole process, so it is saved before each test and put back
// after it; otherwise a line set here would leak into later tests.
class WzCmdLineTest : public ::testing::Test {
protected:
  void SetUp() override { saved_ = GetCommandLineA(); }
  void TearDown() override { platform::SetCommandLineText(saved_.c_str()); }

private:
  // A copy rather than the pointer from GetCommandLineA, because the tests replace the text that
  // the pointer refers to.
  std::string saved_;
};

class WzCmdLineLines : public WzCmdLineTest, public ::testing::WithParamInterface<CmdLineCase> {};

TEST_P(WzCmdLineLines, GivesEachPieceOfTheLine) {
  const CmdLineCase &c = GetParam();
  // The line must be set before the reader is constructed, which is when the reader takes its
  // copy.
  platform::SetCommandLineText(c.line);
  WzCmdLine cmd;

  // Numbering starts at 1, so 0 gives no text whatever the line holds.
  EXPECT_EQ(Text(cmd.GetCmdLineParam(0)), std::nullopt) << "parameter 0";
  for (UINT i = 1; i <= 4; ++i)
    EXPECT_EQ(Text(cmd.GetCmdLineParam(i)), Expected(c.param[i - 1])) << "parameter " << i;
  EXPECT_EQ(Text(cmd.GetAppName()), Expected(c.appName)) << "GetAppName";
  EXPECT_EQ(Text(cmd.GetAppPath()), Expected(c.appPath)) << "GetAppPath";
  // No lookup changes the stored line.
  EXPECT_STREQ(cmd.GetCmdLine(), c.line);
  // Lookups by number leave the counter alone; only GetNextCmdLineParam moves it.
  EXPECT_EQ(cmd.uiCurParam, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    WzCmdLine, WzCmdLineLines,
    ::testing::Values(
        CmdLineCase{"PathSwitchAndHandle",
                    R"(C:\dir\saver.scr /p 1234)",
                    {R"(C:\dir\saver.scr)", "/p", "1234", ""},
                    "saver.scr",
                    R"(C:\dir)"},
        CmdLineCase{"QuotedPathWithASpace",
                    R"("C:\my dir\saver.scr" /s)",
                    {R"(C:\my dir\saver.scr)", "/s", "", ""},
                    "saver.scr",
                    R"(C:\my dir)"},
        CmdLineCase{"NoParameters",
                    R"(C:\dir\saver.scr)",
                    {R"(C:\dir\saver.scr)", "", "", ""},
                    "saver.scr",
                    R"(C:\dir)"},
        CmdLineCase{"NoBackslash", "saver.scr /s", {"saver.scr", "/s", "", ""}, kNone, kNone},
        CmdLineCase{"TwoSpacesGiveAnEmptyParameter",
                    R"(C:\dir\saver.scr /p  1234)",
                    {R"(C:\dir\saver.scr)", "/p", "", "1234"},
                    "saver.scr",
                    R"(C:\dir)"},
        CmdLineCase{"OneCharacterLastParameter",
                    "saver.scr /p 5",
                    {"saver.scr", "/p", "5", ""},
                    kNone,
                    kNone},
        // The program part runs to the last quote of the line, not the next one.
        CmdLineCase{"QuotedPathThenQuotedParameter",
                    R"("C:\a\saver.scr" "x")",
                    {R"(C:\a\saver.scr" "x)", "", "", ""},
                    "saver.scr",
                    R"(C:\a)"},
        // The parameters start two past the closing quote, whatever stands right after it.
        CmdLineCase{"NoSpaceAfterTheClosingQuote",
                    R"("C:\a\saver.scr"/s)",
                    {R"(C:\a\saver.scr)", "s", "", ""},
                    "saver.scr",
                    R"(C:\a)"},
        CmdLineCase{"TrailingSpace", "saver.scr /s ", {"saver.scr", "/s", "", ""}, kNone, kNone},
        CmdLineCase{"LeadingSpace", " /s", {"", "/s", "", ""}, kNone, kNone},
        // Only backslashes after the first character count as the folder's end.
        CmdLineCase{"BackslashOnlyAtTheStart",
                    R"(\saver.scr /s)",
                    {R"(\saver.scr)", "/s", "", ""},
                    kNone,
                    kNone},
        CmdLineCase{"EmptyLine", "", {kNone, kNone, kNone, kNone}, kNone, kNone},
        CmdLineCase{"QuoteWithoutClosingQuote",
                    R"("C:\a\saver.scr /s)",
                    {kNone, kNone, kNone, kNone},
                    kNone,
                    kNone},
        CmdLineCase{"LoneQuote", R"(")", {kNone, kNone, kNone, kNone}, kNone, kNone}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WzCmdLineTest, NextParameterCountsFromTheProgramPart) {
  platform::SetCommandLineText(R"(C:\dir\saver.scr /p 1234)");
  WzCmdLine cmd;
  EXPECT_EQ(Text(cmd.GetNextCmdLineParam()), R"(C:\dir\saver.scr)");
  EXPECT_EQ(Text(cmd.GetNextCmdLineParam()), "/p");
  EXPECT_EQ(Text(cmd.GetNextCmdLineParam()), "1234");
  // The counter holds the number of the parameter last returned: three calls from 0 leave it at 3.
  EXPECT_EQ(cmd.uiCurParam, 3u);
}

TEST_F(WzCmdLineTest, LookupsWorkOnTheLineAsChangedInPlace) {
  platform::SetCommandLineText("saver.scr /p:1234");
  WzCmdLine cmd;
  EXPECT_EQ(Text(cmd.GetCmdLineParam(2)), "/p:1234");
  CString *line = cmd.GetCString();
  // In "saver.scr /p:1234" the match is at index 10, so index 12 is the colon. Making it a space
  // splits "/p:1234" in two, and 1234 becomes parameter 3.
  line->SetAt(line->Find("/p:") + 2, ' ');
  EXPECT_STREQ(cmd.GetCmdLine(), "saver.scr /p 1234");
  EXPECT_EQ(Text(cmd.GetCmdLineParam(2)), "/p");
  EXPECT_EQ(Text(cmd.GetCmdLineParam(3)), "1234");
}

TEST_F(WzCmdLineTest, TheLineIsCopiedAtConstruction) {
  platform::SetCommandLineText("saver.scr /s");
  WzCmdLine cmd;
  // Set after construction, so the existing reader must still answer "/s" from its own copy.
  platform::SetCommandLineText("saver.scr /c");
  EXPECT_EQ(Text(cmd.GetCmdLineParam(2)), "/s");
}

} // namespace
