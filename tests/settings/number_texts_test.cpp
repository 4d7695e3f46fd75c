// A number in a settings file and the same text typed into a numeric dialog read alike: one
// grammar of decimal numbers, no hexadecimal, no infinity or NaN words.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "settings/wzprofile.h"
#include "tests/settings/tempdir.h"
#include "ui/numberdialogtext.h"

namespace {

class NumberTexts : public ::testing::Test {
protected:
  TempDir dir;
  std::string file = dir.Path("t.ini");
  WzProfile profile{file.c_str()};

  void Store(const std::string &text) { dir.Write("t.ini", "[S]\r\nk=" + text + "\r\n"); }
};

// No number: the file keeps the caller's default, the dialog stores 0.
struct RealCase {
  const char *text;
  std::optional<float> number;
};

const RealCase kReals[] = {
    {"9.81", 9.81f},
    {"-9.81", -9.81f},
    {"+3", 3.0f},
    {"  2.5", 2.5f},
    {".5", 0.5f},
    {"5.", 5.0f},
    {"1e3", 1000.0f},
    {"1E-2", 0.01f},
    {"1e+30", 1e30f},
    {"1e", 1.0f}, // an exponent without digits is no exponent
    {"2.5e+", 2.5f},
    {"3.5 m/s", 3.5f},
    {"0x10", 0.0f}, // hexadecimal: the 0 before the x, and no more
    {"0X1p4", 0.0f},
    {"-0x8", -0.0f},
    {"1e99", FLT_MAX}, // beyond the range: the largest float of the sign
    {"-1e999", -FLT_MAX},
    {"inf", std::nullopt}, // words are not numbers
    {"-inf", std::nullopt},
    {"infinity", std::nullopt},
    {"nan", std::nullopt},
    {"-nan", std::nullopt},
    {"nan(123)", std::nullopt},
    {"abc", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"e5", std::nullopt},
};

TEST_F(NumberTexts, RealNumbersReadAlikeInTheFileAndTheDialog) {
  constexpr float kDefault = 2.25f;
  for (const RealCase &c : kReals) {
    SCOPED_TRACE(c.text);
    Store(c.text);
    const float fromFile = profile.GetPrivateProfileFLOAT("S", "k", kDefault);
    const float typed = TextToFloat(c.text);
    if (c.number) {
      EXPECT_EQ(fromFile, *c.number);
      EXPECT_EQ(typed, *c.number);
      EXPECT_EQ(std::signbit(fromFile), std::signbit(typed));
    } else {
      EXPECT_EQ(fromFile, kDefault);
      EXPECT_EQ(typed, 0.0f);
    }
  }
}

struct IntegerCase {
  const char *text;
  std::optional<int> number;
};

const IntegerCase kIntegers[] = {
    {"1800", 1800},
    {"-4", -4},
    {"+7", 7},
    {" 42", 42},
    {"12abc", 12},
    {"3.9", 3},
    {"1e3", 1},
    {"0x10", 0}, // hexadecimal: the 0 before the x
    {"-0x10", 0},
    {"99999999999", INT_MAX},
    {"-99999999999", INT_MIN},
    {"abc", std::nullopt},
    {"-", std::nullopt},
    {"inf", std::nullopt},
};

TEST_F(NumberTexts, IntegersReadAlikeInTheFileAndTheDialog) {
  constexpr LONG kDefault = 77;
  for (const IntegerCase &c : kIntegers) {
    SCOPED_TRACE(c.text);
    Store(c.text);
    const LONG fromFile = profile.GetPrivateProfileLONG("S", "k", kDefault);
    const int typed = TextToInt(c.text);
    if (c.number) {
      EXPECT_EQ(fromFile, *c.number);
      EXPECT_EQ(typed, *c.number);
    } else {
      EXPECT_EQ(fromFile, kDefault);
      EXPECT_EQ(typed, 0);
    }
  }
}

} // namespace
