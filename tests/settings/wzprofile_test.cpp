// WzProfile: the texts its typed writes store, and what its typed reads make of value texts,
// with DWORD and LONG as 32-bit types.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "settings/wzprofile.h"
#include "tests/settings/tempdir.h"

namespace {

class WzProfileTest : public ::testing::Test {
protected:
  TempDir dir;
  // Members are initialised in declaration order, so dir must come before file, and file before
  // profile.
  std::string file = dir.Path("t.ini");
  WzProfile profile{file.c_str()};

  // The file holding one key line with the given value text.
  void Store(const std::string &text) { dir.Write("t.ini", "[S]\r\nk=" + text + "\r\n"); }
  // The file's bytes once the writes held for it have reached it.
  std::string Stored() {
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
    // A missing file becomes a text that no expected line equals, so the comparison fails with a
    // readable message.
    return dir.Read("t.ini").value_or("<no file>");
  }
  static std::string Line(const std::string &text) { return "[S]\r\nk=" + text + "\r\n"; }
};

// Compares representations instead of using ==, which would call 0.0 and -0.0 equal and a NaN
// different from itself.
template <typename T> bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Writes.

TEST_F(WzProfileTest, DwordTexts) {
  // The largest value checks that the text is unsigned; formatted as signed it would be -1.
  const std::pair<DWORD, const char *> cases[] = {
      {600000u, "600000"}, {0u, "0"}, {60000u, "60000"}, {4294967295u, "4294967295"}};
  // Each pass writes the same key, so the file must still hold exactly one key line: the new value
  // replaces the old one.
  for (auto [value, text] : cases) {
    EXPECT_NE(profile.WritePrivateProfileDWORD("S", "k", value), 0);
    EXPECT_EQ(Stored(), Line(text));
  }
}

TEST_F(WzProfileTest, LongTexts) {
  const std::pair<LONG, const char *> cases[] = {
      {-3, "-3"}, {0, "0"}, {1800, "1800"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (auto [value, text] : cases) {
    EXPECT_NE(profile.WritePrivateProfileLONG("S", "k", value), 0);
    EXPECT_EQ(Stored(), Line(text));
  }
}

TEST_F(WzProfileTest, FloatTexts) {
  // The format is fixed with six decimals: 4e-7 rounds down to 0.000000 and 6e-7 up to 0.000001,
  // and a negative value that rounds to zero keeps its sign. Large values are written out in full,
  // so -FLT_MAX takes 47 characters: the sign, 39 digits, the point and six decimals.
  const std::pair<float, const char *> cases[] = {
      {9.81f, "9.810000"},
      {-9.81f, "-9.810000"},
      {1800.0f, "1800.000000"},
      {0.0f, "0.000000"},
      {4e-7f, "0.000000"},
      {-4e-7f, "-0.000000"},
      {6e-7f, "0.000001"},
      {3.4e38f, "339999995214436424907732413799364296704.000000"},
      {FLT_MAX, "340282346638528859811704183484516925440.000000"},
      {-FLT_MAX, "-340282346638528859811704183484516925440.000000"},
  };
  for (auto [value, text] : cases) {
    EXPECT_NE(profile.WritePrivateProfileFLOAT("S", "k", value), 0);
    EXPECT_EQ(Stored(), Line(text));
  }
}

TEST_F(WzProfileTest, DoubleTexts) {
  // The format has six significant digits with trailing zeros dropped. Exponents from -4 to 5 stay
  // in plain notation, so 123456 and 0.0001 do, while 1e6 and 0.00001 switch to the exponent form.
  // 1234567 loses its last digit and becomes 1.23457e+06.
  const std::pair<double, const char *> cases[] = {
      {0.5, "0.5"},       {1234567.0, "1.23457e+06"}, {123456.0, "123456"}, {1e6, "1e+06"},
      {0.0001, "0.0001"}, {0.00001, "1e-05"},         {9.81, "9.81"},       {-2.0, "-2"},
      {1e100, "1e+100"},  {DBL_MAX, "1.79769e+308"}};
  for (auto [value, text] : cases) {
    EXPECT_NE(profile.WritePrivateProfileDOUBLE("S", "k", value), 0);
    EXPECT_EQ(Stored(), Line(text));
  }
}

TEST_F(WzProfileTest, StringWriteAndReadPassThrough) {
  EXPECT_NE(profile.WritePrivateProfileStringA("S", "k", "any text"), 0);
  EXPECT_EQ(Stored(), Line("any text"));
  // Five bytes hold four characters and the terminator, so "any text" is cut to "any ". The
  // returned count leaves out the terminator; "dflt" fits exactly and also gives 4.
  char buffer[5];
  EXPECT_EQ(profile.GetPrivateProfileStringA("S", "k", "d", buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "any ");
  EXPECT_EQ(profile.GetPrivateProfileStringA("S", "x", "dflt", buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "dflt");
}

TEST_F(WzProfileTest, WriteIntoAMissingFolderGivesZero) {
  // The folder "no" is not created, so the file cannot be either, and every typed write has to
  // report that failure.
  std::string path = dir.Path("no/such.ini");
  WzProfile p(path.c_str());
  EXPECT_EQ(p.WritePrivateProfileDWORD("S", "k", 1), 0);
  EXPECT_EQ(p.WritePrivateProfileLONG("S", "k", 1), 0);
  EXPECT_EQ(p.WritePrivateProfileFLOAT("S", "k", 1), 0);
  EXPECT_EQ(p.WritePrivateProfileDOUBLE("S", "k", 1), 0);
  EXPECT_EQ(p.WritePrivateProfileStringA("S", "k", "1"), 0);
}

// Reads.

struct LongRead {
  const char *text;
  LONG expected;
};

TEST_F(WzProfileTest, LongReads) {
  // Differs from all the parsed results below, so falling back to the default cannot be mistaken
  // for a number that was read, such as 0.
  constexpr LONG kDefault = -77;
  // An optional sign and the decimal digits right after it are read, and the rest is ignored:
  // "12.9" gives 12, and "0x10" stops at the x and gives 0. A pair of quotes around the value is
  // dropped first. Numbers out of range stop at the nearest limit, and a text without leading
  // digits, such as "- 5", gives the default.
  const LongRead cases[] = {
      {"12", 12},
      {"12abc", 12},
      {"12.9", 12},
      {"1800 balls", 1800},
      {"-3", -3},
      {"+7", 7},
      {"\"42\"", 42},
      {"007", 7},
      {"0x10", 0},
      {"-0", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"4294967296", INT32_MAX},
      {"99999999999999999999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"-99999999999999999999999999", INT32_MIN},
      {"abc", kDefault},
      {"-", kDefault},
      {"+", kDefault},
      {"- 5", kDefault},
      {".5", kDefault},
      {"", kDefault},
      {"  ", kDefault},
      {"\"\"", kDefault},
  };
  for (const LongRead &c : cases) {
    // The file is rewritten directly, not through the profile, so each read has to pick up the new
    // bytes and not a value from the pass before.
    Store(c.text);
    EXPECT_EQ(profile.GetPrivateProfileLONG("S", "k", kDefault), c.expected) << c.text;
  }
}

struct DwordRead {
  const char *text;
  DWORD expected;
};

TEST_F(WzProfileTest, DwordReads) {
  constexpr DWORD kDefault = 123456;
  // A minus sign negates modulo 2^32: "-1" gives 4294967295 and "-4294967295" gives 1. A magnitude
  // above 32 bits gives the maximum whatever its sign, so "-4294967296" is 4294967295 and not 0.
  // Exponents are not understood here: "1.5e9" stops at the point and gives 1.
  const DwordRead cases[] = {
      {"600000", 600000u},
      {"59999x", 59999u},
      {"1.5e9", 1u},
      {"+5", 5u},
      {"-0", 0u},
      {"-1", 4294967295u},
      {"-2", 4294967294u},
      {"-4294967295", 1u},
      {"-4294967296", 4294967295u},
      {"-99999999999999999999", 4294967295u},
      {"4294967295", 4294967295u},
      {"4294967296", 4294967295u},
      {"99999999999999999999", 4294967295u},
      {"abc", kDefault},
      {"-", kDefault},
      {"", kDefault},
  };
  for (const DwordRead &c : cases) {
    Store(c.text);
    EXPECT_EQ(profile.GetPrivateProfileDWORD("S", "k", kDefault), c.expected) << c.text;
  }
}

struct FloatRead {
  const char *text;
  float expected;
};

TEST_F(WzProfileTest, FloatReads) {
  constexpr float kDefault = 2.5f;
  // Unlike the integer reads, these accept an exponent and a point with digits on only one side.
  // At least one mantissa digit is required, so "." and "e5" give the default.
  const FloatRead cases[] = {
      {"9.810000", 9.81f},
      {"-9.81", -9.81f},
      {"1e1", 10.0f},
      {"1E-2", 0.01f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"+3", 3.0f},
      {"0.000000", 0.0f},
      {"3.5 m/s", 3.5f},
      {"339999995214436424907732413799364296704.000000", 3.4e38f},
      // Halfway between 1 and the next float, plus a little: a read through double would round
      // to exactly halfway and then to 1; the float read gives the next float.
      {"1.0000000596046447755", std::nextafter(1.0f, 2.0f)},
      // Beyond the range: the largest float, as the Gravity dialog reads it; never an infinity,
      // which would be written back as no number.
      {"1e999", std::numeric_limits<float>::max()},
      {"-1e999", -std::numeric_limits<float>::max()},
      {"abc", kDefault},
      {"-", kDefault},
      {".", kDefault},
      {"e5", kDefault},
      {"", kDefault},
  };
  for (const FloatRead &c : cases) {
    Store(c.text);
    float got = profile.GetPrivateProfileFLOAT("S", "k", kDefault);
    EXPECT_TRUE(SameBits(got, c.expected)) << c.text << " read as " << got;
  }
}

TEST_F(WzProfileTest, DoubleReads) {
  constexpr double kDefault = -1.25;
  // "1.23457e+06" is the text a write of 1234567 stores; it reads back as 1234570, so doubles do
  // not survive a round trip beyond six digits.
  const std::pair<const char *, double> cases[] = {
      {"0.5", 0.5},         {"1.23457e+06", 1234570.0}, {"1e1", 10.0},   {"9.81", 9.81},
      {"1e-05 x", 0.00001}, {"abc", kDefault},          {"-", kDefault}, {"", kDefault}};
  for (auto [text, expected] : cases) {
    Store(text);
    double got = profile.GetPrivateProfileDOUBLE("S", "k", kDefault);
    EXPECT_TRUE(SameBits(got, expected)) << text << " read as " << got;
  }
}

// The default is handed back untouched, never formatted and scanned again.
TEST_F(WzProfileTest, DefaultsComeBackBitForBit) {
  // These values would be damaged by a trip through text: FLT_MIN / 4 is subnormal and would
  // become 0.000000 with six decimals.
  const float fDefaults[] = {std::numeric_limits<float>::quiet_NaN(), -0.0f, FLT_MIN / 4, 0.1f};
  const double dDefaults[] = {-std::numeric_limits<double>::quiet_NaN(), -0.0, 0.1};
  // The passes build on each other and must keep this order: the first needs the file to be
  // absent, the second stores an empty value, and the third replaces the file with one that lacks
  // the key. The strings are only labels for the branches and messages.
  for (const char *file : {"missing", "empty value", "other key"}) {
    if (std::string(file) == "empty value") {
      EXPECT_FALSE(dir.Exists("t.ini")) << "reading created the file";
      Store("");
    } else if (std::string(file) == "other key") {
      dir.Write("t.ini", "[S]\r\nx=1\r\n");
    }
    for (float f : fDefaults)
      EXPECT_TRUE(SameBits(profile.GetPrivateProfileFLOAT("S", "k", f), f)) << file;
    for (double d : dDefaults)
      EXPECT_TRUE(SameBits(profile.GetPrivateProfileDOUBLE("S", "k", d), d)) << file;
    EXPECT_EQ(profile.GetPrivateProfileDWORD("S", "k", 4294967295u), 4294967295u) << file;
    EXPECT_EQ(profile.GetPrivateProfileLONG("S", "k", INT32_MIN), INT32_MIN) << file;
  }
}

TEST_F(WzProfileTest, ValuesOfMoreThan499CharactersAreCutBeforeScanning) {
  // The value has 500 characters, so the cut takes off the final 5 and leaves 499 zeros, which
  // read as 0. The second value has exactly 499 characters, so its 5 survives.
  Store(std::string(499, '0') + "5");
  EXPECT_EQ(profile.GetPrivateProfileLONG("S", "k", 9), 0);
  Store(std::string(498, '0') + "5");
  EXPECT_EQ(profile.GetPrivateProfileLONG("S", "k", 9), 5);
}

TEST_F(WzProfileTest, WrittenValuesReadBack) {
  const float floats[] = {9.81f, -9.81f, 0.05f, 123.456f, 1e-6f, -1e10f, 3.4e38f};
  // Nothing is flushed between the write and the read, so a read must also see a write that is
  // still held.
  for (float f : floats) {
    profile.WritePrivateProfileFLOAT("S", "f", f);
    // Six decimals keep about 6e-7 of absolute precision: exact above 1 in 2^24 steps.
    EXPECT_NEAR(profile.GetPrivateProfileFLOAT("S", "f", 0), f, std::fabs(f) * 1e-7f + 5e-7f);
  }
  // 9.81f is the float nearest to 9.81, and the stored text is 9.810000, so here the round trip
  // has to be exact.
  profile.WritePrivateProfileFLOAT("S", "f", 9.81f);
  EXPECT_TRUE(SameBits(profile.GetPrivateProfileFLOAT("S", "f", 0), 9.81f));
  // The default 5 is not among the written values, so a read that misses the key shows up as a
  // failure.
  for (LONG l : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
    profile.WritePrivateProfileLONG("S", "l", l);
    EXPECT_EQ(profile.GetPrivateProfileLONG("S", "l", 5), l);
  }
  for (DWORD d : {0u, 1u, 60000u, 4294967295u}) {
    profile.WritePrivateProfileDWORD("S", "d", d);
    EXPECT_EQ(profile.GetPrivateProfileDWORD("S", "d", 5), d);
  }
}

// Under a locale with a decimal comma the file's texts stay those of the "C" locale.
TEST_F(WzProfileTest, TextsDoNotFollowTheLocale) {
  // Copied into a string because later setlocale calls may overwrite the text the returned pointer
  // refers to.
  std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char *comma = nullptr;
  // Spellings of locale names differ between systems. A failed setlocale changes nothing, so if
  // none is found the test skips with the locale as it was.
  for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"})
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = name;
      break;
    }
  if (!comma)
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  profile.WritePrivateProfileFLOAT("S", "k", 9.81f);
  std::string stored = Stored();
  float read = profile.GetPrivateProfileFLOAT("S", "k", 0);
  profile.WritePrivateProfileDOUBLE("S", "d", 0.5);
  char buffer[16];
  // Read as text, not as a number, so that a stored "0,5" would be seen as such.
  profile.GetPrivateProfileStringA("S", "d", "", buffer, sizeof buffer);
  // The results are collected under the comma locale and checked only after it is restored, so
  // messages and later tests run under the previous one.
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(stored, Line("9.810000")) << "under " << comma;
  EXPECT_TRUE(SameBits(read, 9.81f));
  EXPECT_STREQ(buffer, "0.5");
}

} // namespace
