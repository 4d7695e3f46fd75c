// The runtime's number texts against the C library's conversions in the "C" locale, which
// settings files and dialogs were always read and written with: the same values to the bit
// and the same texts, for tables of hard cases and for many generated ones.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/crtnumbertext.h"

namespace {

class CrtNumberText : public ::testing::Test {
protected:
  void SetUp() override {
    // The reference conversions follow the process's locale: it must be "C".
    ASSERT_STREQ(std::localeconv()->decimal_point, ".");
  }
};

template <typename T> bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// What the C library reads from a text of the decimal grammar, infinity clamped to the range.
float LibraryFloat(const std::string &text) {
  const float v = std::strtof(text.c_str(), nullptr);
  return std::isinf(v) ? std::copysign(FLT_MAX, v) : v;
}

double LibraryDouble(const std::string &text) {
  const double v = std::strtod(text.c_str(), nullptr);
  return std::isinf(v) ? std::copysign(DBL_MAX, v) : v;
}

void ExpectScansLikeTheLibrary(const std::string &text) {
  SCOPED_TRACE("text: \"" + text + "\"");
  const std::optional<float> f = crt::ScanDecimalFloat(text.c_str());
  const std::optional<double> d = crt::ScanDecimalDouble(text.c_str());
  ASSERT_TRUE(f && d);
  EXPECT_TRUE(SameBits(*f, LibraryFloat(text))) << *f << " vs " << LibraryFloat(text);
  EXPECT_TRUE(SameBits(*d, LibraryDouble(text))) << *d << " vs " << LibraryDouble(text);
}

// Rounding at the ends of the ranges, ties, subnormals, long digit strings, huge exponents.
const char *const kNumbers[] = {
    "0",
    "0.0",
    "000",
    "00012.5",
    "1",
    "9.81",
    "0.1",
    ".5e1",
    "5.e-1",
    "2.5e+",
    "1e",
    "0.0e-5",
    "0e999999999999999999999",
    "3.4028235e38",
    "3.40282356e38",
    "3.4028235677973366e38",
    "3.4028236e38",
    "1e39",
    "1.17549435e-38",
    "1.1754942e-38",
    "1.4e-45",
    "1e-45",
    "7.1e-46",
    "7e-46",
    "1e-50",
    "1.000000059604644775390625",
    "1.000000059604644775390626",
    "9007199254740993",
    "9007199254740993.0000000001",
    "1.7976931348623157e308",
    "1.7976931348623158e308",
    "1.7976931348623159e308",
    "1e309",
    "4.9406564584124654e-324",
    "2.4703282292062328e-324",
    "2.4703282292062327e-324",
    "1e-400",
    "1e99999999999999999999",
    "1e-99999999999999999999",
    "0.000000000000000000000000000000000000000000000000001e50",
    "123456789012345678901234567890",
    "0.30000000000000001665334536938",
};

TEST_F(CrtNumberText, RealsReadAsTheLibraryReadsThem) {
  std::vector<std::string> texts(std::begin(kNumbers), std::end(kNumbers));
  texts.push_back(std::string(400, '9'));
  texts.push_back("0." + std::string(400, '0') + "1e400");
  texts.push_back(std::string(320, '1') + "e-330");
  for (const std::string &number : texts)
    for (const char *before : {"", "+", "-", " \t\r\n\v\f-"})
      for (const char *after : {"", "x", " 7", "e", "e+", ".", ",5"})
        ExpectScansLikeTheLibrary(before + number + after);
}

TEST_F(CrtNumberText, GeneratedRealsReadAsTheLibraryReadsThem) {
  std::mt19937 random(20260);
  std::uniform_int_distribution<int> digitCount(1, 30);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-360, 360);
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    const int n = digitCount(random);
    const int point = int(random() % unsigned(n + 1));
    for (int k = 0; k < n; ++k) {
      if (k == point)
        text += '.';
      text += char('0' + digit(random));
    }
    if (random() % 4)
      text += "e" + std::to_string(exponent(random));
    ExpectScansLikeTheLibrary(text);
  }
}

std::vector<double> FormattedValues() {
  std::vector<double> values = {0.0,
                                -0.0,
                                double(9.81f),
                                0.5,
                                0.0000005,
                                0.0000015,
                                0.0000025,
                                2.5e-7,
                                1.0000005,
                                0.1234565,
                                123456.7890125,
                                999999.5,
                                9999995.0,
                                1e15,
                                1e16,
                                4294967295.0,
                                double(1e30f),
                                double(FLT_MAX),
                                double(-FLT_MAX),
                                double(FLT_MIN),
                                double(std::numeric_limits<float>::denorm_min()),
                                DBL_MAX,
                                -DBL_MAX,
                                DBL_MIN,
                                std::numeric_limits<double>::denorm_min(),
                                HUGE_VAL,
                                -HUGE_VAL,
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN()};
  std::mt19937 random(4711);
  for (int i = 0; i < 20000; ++i) {
    const uint32_t floatBits = random();
    float f;
    std::memcpy(&f, &floatBits, sizeof f);
    values.push_back(f);
    const uint64_t doubleBits = (uint64_t(random()) << 32) | random();
    double d;
    std::memcpy(&d, &doubleBits, sizeof d);
    values.push_back(d);
  }
  return values;
}

TEST_F(CrtNumberText, FixedAndGeneralTextsAreThoseOfPrintf) {
  for (double value : FormattedValues()) {
    char expected[400], text[400];
    std::snprintf(expected, sizeof expected, "%f", value);
    crt::FormatFixed(value, text, sizeof text);
    EXPECT_STREQ(text, expected) << "%f";
    std::snprintf(expected, sizeof expected, "%g", value);
    crt::FormatGeneral(value, text, sizeof text);
    EXPECT_STREQ(text, expected) << "%g";
  }
}

TEST_F(CrtNumberText, IntegerTextsAreThoseOfPrintf) {
  for (long long value :
       {0LL, 1LL, -1LL, 1800LL, 4294967295LL, LLONG_MAX, LLONG_MIN, (long long)INT_MIN}) {
    char expected[32], text[32];
    std::snprintf(expected, sizeof expected, "%lld", value);
    crt::FormatInteger(value, text, sizeof text);
    EXPECT_STREQ(text, expected);
  }
}

// As much as fits, always terminated, and the whole length returned: as snprintf does.
TEST_F(CrtNumberText, ATooSmallBufferGetsWhatFits) {
  for (size_t size : {size_t(0), size_t(1), size_t(2), size_t(9), size_t(10)}) {
    SCOPED_TRACE(size);
    char expected[16], text[16];
    std::memset(expected, '#', sizeof expected);
    std::memset(text, '#', sizeof text);
    const int expectedLength = std::snprintf(expected, size, "%f", -9.81);
    EXPECT_EQ(crt::FormatFixed(-9.81, text, size), size_t(expectedLength));
    EXPECT_EQ(std::memcmp(text, expected, sizeof text), 0);
  }
}

struct ShortestCase {
  float value;
  const char *text;
};

const ShortestCase kShortest[] = {
    {1e30f, "1e+30"}, {FLT_MAX, "3.4028235e+38"},  {9.81f, "9.81"},
    {-0.0f, "-0"},    {1e-45f, "1e-45"},           {100.0f, "100"},
    {0.1f, "0.1"},    {123456789.0f, "123456792"}, {-2.5e-5f, "-2.5e-05"},
};

TEST_F(CrtNumberText, ShortestTexts) {
  for (const ShortestCase &c : kShortest) {
    char text[32];
    crt::FormatShortest(c.value, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(CrtNumberText, ShortestTextsReadBackAsTheSameFloat) {
  std::mt19937 random(99);
  for (int i = 0; i < 20000; ++i) {
    const uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value))
      continue;
    char text[32];
    ASSERT_LT(crt::FormatShortest(value, text, sizeof text), sizeof text);
    const std::optional<float> read = crt::ScanDecimalFloat(text);
    ASSERT_TRUE(read) << text;
    EXPECT_TRUE(SameBits(*read, value)) << text;
  }
}

} // namespace
