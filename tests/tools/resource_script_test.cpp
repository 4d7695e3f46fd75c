// The Windows build's resource script and icon file, written by ravelon-resource-script: they
// hold what the Linux build registers (menu, dialog templates, strings, icon), and windres,
// where it is installed, compiles the script to the same resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/api/menu_model.h"
#include "platform/api/windows.h"
#include "platform/wintypes/dialog_template.h"
#include "res/commandids.h"
#include "res/dialogids.h"
#include "tests/settings/tempdir.h"

namespace {

// Lines are compared without indentation and in lower case: windres writes hexadecimal in
// lower case.
std::string Normal(std::string line) {
  // A blank line comes through both trims as an empty string: here npos erases the whole line, and
  // below npos + 1 wraps to 0, which erases from the start.
  line.erase(0, line.find_first_not_of(" \t"));
  line.erase(line.find_last_not_of(" \t\r") + 1);
  std::transform(line.begin(), line.end(), line.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return line;
}

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(Normal(line));
  return lines;
}

// The run must appear as adjacent lines, each equal in full after Normal, so an extra, missing or
// reordered line in the middle makes the search fail. It is taken by value because its lines are
// normalised in place.
bool HoldsRun(const std::vector<std::string> &lines, std::vector<std::string> run) {
  for (std::string &line : run)
    line = Normal(line);
  return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

// Pads to eight digits, the width the script uses for styles; the case of the digits does not
// matter, since both sides go through Normal.
std::string Hex(DWORD dw) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", unsigned(dw));
  return text;
}

std::string Quoted(const std::string &s) {
  return "\"" + s + "\"";
}

// A dialog's block as the Linux build registered it. `extraStyle` is what the resource
// compiler adds to the dialog's own style.
std::vector<std::string> DialogBlock(UINT id, DWORD extraStyle) {
  // For an unknown id the block is a single line that the script does not hold, so the comparison
  // fails instead of matching an empty run.
  const platform::DialogTemplate *t = platform::FindDialogResource(id);
  if (!t)
    return {"no dialog " + std::to_string(id)};
  std::ostringstream head;
  head << id << " DIALOGEX " << t->x << ", " << t->y << ", " << t->cx << ", " << t->cy;
  std::vector<std::string> block = {
      head.str(), "STYLE " + Hex(t->style | extraStyle), "CAPTION " + Quoted(t->caption),
      "FONT " + std::to_string(t->pointSize) + ", " + Quoted(t->fontName), "BEGIN"};
  for (size_t i = 0; i < t->controlCount; ++i) {
    const platform::DialogControlTemplate &c = t->controls[i];
    std::ostringstream line;
    // The registered control styles leave out WS_CHILD and WS_VISIBLE, which the script spells
    // out. An edit field with WS_BORDER and WS_TABSTOP, 0x00810000, is thus expected as
    // 0x50810000.
    line << "CONTROL " << Quoted(c.text) << ", " << c.id << ", " << Quoted(c.className) << ", "
         << Hex(c.style | WS_CHILD | WS_VISIBLE) << ", " << c.x << ", " << c.y << ", " << c.cx
         << ", " << c.cy;
    block.push_back(line.str());
  }
  block.push_back("END");
  return block;
}

// A menu level as the Linux build loads it.
void AddMenuLevel(const HMENU__ &menu, std::vector<std::string> &block) {
  block.push_back("BEGIN");
  for (const HMENU__::Item &item : menu.items) {
    // A popup is written as its caption followed by its own nested BEGIN and END, so the recursion
    // reproduces the menu tree depth first. It has no id in the script, unlike a plain item.
    if (item.popup) {
      block.push_back("POPUP " + Quoted(item.caption));
      AddMenuLevel(*item.popup, block);
    } else if (item.separator) {
      block.push_back("MENUITEM SEPARATOR");
    } else {
      block.push_back("MENUITEM " + Quoted(item.caption) + ", " + std::to_string(item.id) +
                      (item.checked ? ", CHECKED" : ""));
    }
  }
  block.push_back("END");
}

std::vector<std::string> MenuBlock(UINT id) {
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
  if (!menu)
    return {"no menu " + std::to_string(id)};
  std::vector<std::string> block = {std::to_string(id) + " MENU"};
  AddMenuLevel(*menu, block);
  // The block holds copies of the captions by now, so the menu can be released before returning.
  DestroyMenu(menu);
  return block;
}

// Both comparison tests loop over this list; a new dialog is compared with its template only once
// its id is added here.
const UINT kDialogIds[] = {IDD_ABOUT,    IDD_DELAY,      IDD_COLOUR,      IDD_GRAVITY, IDD_AUTO,
                           IDD_DEFAULTS, IDD_LEFT_RANGE, IDD_RIGHT_RANGE, IDD_BALLS};

// Reads a little-endian value by taking the highest byte first: 28 00 00 00 gives 0x28, or 40. The
// casts stop bytes above 0x7F from being sign-extended, and at() throws on a truncated file, which
// fails the test.
uint32_t Get32(const std::string &s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 4; i-- > 0;)
    v = (v << 8) | static_cast<unsigned char>(s.at(at + i));
  return v;
}

unsigned Get16(const std::string &s, size_t at) {
  return static_cast<unsigned char>(s.at(at)) | unsigned(static_cast<unsigned char>(s.at(at + 1)))
                                                    << 8;
}

class ResourceScriptTest : public ::testing::Test {
protected:
  // Runs the generator afresh for each test, into that test's own folder. The assertions are
  // fatal, so a test body does not run on a script that could not be made or read.
  void SetUp() override {
    const std::string command =
        std::string("'") + RAVELON_RESOURCE_SCRIPT + "' '" + dir_.path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto script = dir_.Read("ravelon.rc");
    ASSERT_TRUE(script.has_value());
    script_ = Lines(*script);
  }

  // The resources windres compiles from the script, written back as a script; empty when no
  // windres is installed.
  std::vector<std::string> Compiled() {
    const std::string windres = RAVELON_WINDRES;
    if (windres.empty())
      return {};
    // The script names its icon file without a path, so windres is run from inside the folder. The
    // first call compiles the script to a COFF object and the second turns that object back into
    // script text.
    const std::string compile = "cd '" + dir_.path() + "' && '" + windres +
                                "' ravelon.rc -O coff -o ravelon.res.o && '" + windres +
                                "' -i ravelon.res.o -J coff -O rc -o decompiled.rc";
    // Fatal assertions cannot be used in a function that returns a value. After a failure here the
    // text falls back to empty, and the caller then stops at its empty check with the failure
    // already recorded.
    EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
    const auto decompiled = dir_.Read("decompiled.rc");
    EXPECT_TRUE(decompiled.has_value());
    return Lines(decompiled.value_or(""));
  }

  TempDir dir_;
  std::vector<std::string> script_;
};

TEST_F(ResourceScriptTest, HoldsTheKnownEntries) {
  const std::vector<std::vector<std::string>> kRuns = {
      {"128 MENU", "BEGIN", "POPUP \"&File\"", "BEGIN", "MENUITEM \"L&oad Settings...\", 51697",
       "MENUITEM \"&Save Settings...\", 51696", "MENUITEM SEPARATOR", "MENUITEM \"E&xit\", 51684",
       "END", "MENUITEM \"&New\", 51690"},
      {"MENUITEM \"&Border\", 12345, CHECKED", "END", "POPUP \"F&ans\""},
      {"MENUITEM \"R&ight Fan On/Off \", 51688, CHECKED"},
      {"POPUP \"&Help\"", "BEGIN", "MENUITEM \"&About Ravelon...\", 51686", "END", "END"},
      {"130 DIALOGEX 0, 0, 216, 41", "STYLE 0x80C80080", "CAPTION \"Ravelon Ball Count\"",
       "FONT 8, \"Helv\"", "BEGIN",
       "CONTROL \"Cancel\", 2, \"BUTTON\", 0x50010000, 178, 23, 32, 14",
       "CONTROL \"OK\", 1, \"BUTTON\", 0x50010000, 178, 5, 32, 14",
       "CONTROL \"\", 1, \"BUTTON\", 0x50000007, 5, 1, 166, 35",
       "CONTROL \"Enter a new Ball count (1...10000) :\", -1, \"STATIC\", 0x50000000, 7, 17, 114, "
       "11",
       "CONTROL \"0\", 101, \"EDIT\", 0x50810000, 122, 15, 41, 12", "END"},
      {"CONTROL \"Return\", 1, \"BUTTON\", 0x50010001, 264, 151, 55, 25",
       "CONTROL \"\", 101, \"EDIT\", 0x50B10804, 4, 6, 315, 140"},
      {"STRINGTABLE", "BEGIN", "1, \"Ravelon\"", "128, \"Ravelon\"", "END"},
      {"128 ICON \"ravelon.ico\""},
  };
  for (const auto &run : kRuns) {
    SCOPED_TRACE(run.front());
    EXPECT_TRUE(HoldsRun(script_, run));
  }
}

TEST_F(ResourceScriptTest, HoldsTheMenuAndDialogsTheLinuxBuildRegisters) {
  EXPECT_TRUE(HoldsRun(script_, MenuBlock(IDR_MAINFRAME)));
  // The script states the style as registered, so nothing is added to it here.
  for (UINT id : kDialogIds) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(HoldsRun(script_, DialogBlock(id, 0)));
  }
}

TEST_F(ResourceScriptTest, WindresCompilesTheSameResources) {
  const std::vector<std::string> compiled = Compiled();
  if (compiled.empty())
    GTEST_SKIP() << "x86_64-w64-mingw32-windres is not installed";
  EXPECT_TRUE(HoldsRun(compiled, MenuBlock(IDR_MAINFRAME)));
  for (UINT id : kDialogIds) {
    SCOPED_TRACE(id);
    // FONT gives the dialog DS_SETFONT.
    EXPECT_TRUE(HoldsRun(compiled, DialogBlock(id, DS_SETFONT)));
  }
  EXPECT_TRUE(HoldsRun(compiled, {"STRINGTABLE", "BEGIN", "1, \"Ravelon\"", "END"}));
  EXPECT_TRUE(HoldsRun(compiled, {"STRINGTABLE", "BEGIN", "128, \"Ravelon\"", "END"}));
  const HICON__ *icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
  ASSERT_NE(icon, nullptr);
  // The icon group lists every size.
  const auto group = std::find(compiled.begin(), compiled.end(), "128 14 /* rt_group_icon */");
  ASSERT_GE(compiled.end() - group, 3);
  EXPECT_EQ(group[2].rfind("0, 1, " + std::to_string(icon->Images().size()) + ",", 0), 0u)
      << group[2];
}

// Every image of icon 128, pixel for pixel: 32-bit bitmaps, rows bottom up, opaque.
TEST_F(ResourceScriptTest, IconFileHoldsEveryImageOfTheIcon) {
  const auto file = dir_.Read("ravelon.ico");
  ASSERT_TRUE(file.has_value());
  const std::string &ico = *file;
  const HICON__ *icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
  ASSERT_NE(icon, nullptr);
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(Get16(ico, 0), 0u);
  EXPECT_EQ(Get16(ico, 2), 1u);
  ASSERT_EQ(Get16(ico, 4), icon->Images().size());
  for (size_t i = 0; i < icon->Images().size(); ++i) {
    const HICON__::Image &image = icon->Images()[i];
    SCOPED_TRACE(image.width);
    const size_t entry = 6 + 16 * i;
    EXPECT_EQ(static_cast<unsigned char>(ico.at(entry)), image.width % 256);
    EXPECT_EQ(static_cast<unsigned char>(ico.at(entry + 1)), image.height % 256);
    EXPECT_EQ(Get16(ico, entry + 6), 32u);
    const size_t at = Get32(ico, entry + 12);
    const size_t maskRow = size_t(image.width + 31) / 32 * 4;
    ASSERT_EQ(Get32(ico, entry + 8),
              40 + size_t(image.width * image.height) * 4 + maskRow * size_t(image.height));
    ASSERT_LE(at + Get32(ico, entry + 8), ico.size());
    EXPECT_EQ(Get32(ico, at), 40u);
    EXPECT_EQ(Get32(ico, at + 4), uint32_t(image.width));
    EXPECT_EQ(Get32(ico, at + 8), uint32_t(image.height * 2));
    std::vector<COLORREF> pixels;
    int translucent = 0;
    for (int y = 0; y < image.height; ++y) {
      const size_t row = at + 40 + size_t(image.height - 1 - y) * size_t(image.width) * 4;
      for (int x = 0; x < image.width; ++x) {
        const size_t p = row + size_t(x) * 4;
        pixels.push_back(RGB(static_cast<unsigned char>(ico.at(p + 2)),
                             static_cast<unsigned char>(ico.at(p + 1)),
                             static_cast<unsigned char>(ico.at(p))));
        translucent += static_cast<unsigned char>(ico.at(p + 3)) != 0xFF;
      }
    }
    EXPECT_EQ(translucent, 0);
    EXPECT_EQ(pixels, image.pixels);
  }
}

} // namespace
