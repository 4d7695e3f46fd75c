// The numeric input dialogs on their own: initial texts, the title, the focus, what OK stores
// for typed texts, the 29-character read, and Cancel storing nothing.
#include <cfloat>
#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "res/dialogids.h"
#include "tests/support/program_fixture.h"
#include "ui/numberdialogtext.h"
#include "ui/wznuminputdlg.h"

namespace {

class NumInputDlgTest : public ProgramTest {
protected:
  // Runs the dialog; the answer acts on it once it is on the screen.
  INT_PTR Run(CDialog &dlg, const std::function<void(HWND)> &answer) {
    screen().ScriptDialog([&](HWND d) {
      title = screen().Find(d)->title;
      focus = screen().Find(d)->focusedControl;
      text = screen().ControlText(d, IDC_NUMBER);
      text2 = screen().ControlText(d, IDC_NUMBER2);
      answer(d);
    });
    INT_PTR result = dlg.DoModal();
    EXPECT_EQ(screen().UnscriptedDialogs(), 0);
    return result;
  }
  void Type(HWND d, const std::string &typed) {
    screen().TypeText(d, IDC_NUMBER, typed);
    screen().ClickButton(d, IDOK);
  }

  std::string title, text, text2;
  int focus = 0;
};

TEST_F(NumInputDlgTest, IntegerInitialTextsAreDecimal) {
  const struct {
    int value;
    const char *shown;
  } cases[] = {
      {0, "0"}, {1800, "1800"}, {-4, "-4"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shown);
    int ret = 0;
    WzIntNumInputDlg dlg("Title", IDD_BALLS, c.value, &ret);
    Run(dlg, [&](HWND d) { screen().ClickButton(d, IDCANCEL); });
    EXPECT_EQ(text, c.shown);
  }
}

// The 54-unit Gravity field shows 13 characters of the dialog's font.
constexpr size_t kGravityFieldCharacters = 13;

TEST_F(NumInputDlgTest, FloatInitialTextsUseSixDecimalsOrTheShortestFormThatReadsBack) {
  const struct {
    float value;
    const char *shown;
  } cases[] = {
      {9.81f, "9.810000"},
      {-9.81f, "-9.810000"},
      {0.0f, "0.000000"},
      {1800.0f, "1800.000000"},
      {1e21f, "1000000020040877342720.000000"}, // 29 characters still fit
      {1e22f, "9999999778196308361216.000000"}, // the float just below 1e22 still fits
      // Beyond: the shortest text that reads back as the same float, short enough for the field.
      {-1e21f, "-1e+21"},
      {2e22f, "2e+22"},
      {1e30f, "1e+30"},
      {-3e30f, "-3e+30"},
      {1.2345678e25f, "1.2345678e+25"},
      {FLT_MAX, "3.4028235e+38"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shown);
    float ret = 1.5f;
    WzFloatNumInputDlg dlg("Title", IDD_GRAVITY, c.value, &ret);
    // OK with the text as shown reads the same float back.
    ASSERT_EQ(Run(dlg, [&](HWND d) { screen().ClickButton(d, IDOK); }), IDOK);
    EXPECT_EQ(text, c.shown);
    EXPECT_LE(text.size(), 29u);
    if (text.find('e') != std::string::npos) {
      EXPECT_LE(text.size(), kGravityFieldCharacters);
    }
    EXPECT_EQ(ret, c.value);
  }
}

TEST_F(NumInputDlgTest, TitleReplacesTheCaptionAndFocusStartsOnCancel) {
  int ret = 0, ret2 = 0;
  float fret = 0;
  WzIntNumInputDlg one("One number", IDD_BALLS, 1, &ret);
  WzTwoIntNumInputDlg two("Two numbers", IDD_LEFT_RANGE, -1, 10, &ret, &ret2);
  WzFloatNumInputDlg real("A float", IDD_GRAVITY, 0, &fret);
  const struct {
    CDialog *dlg;
    const char *title;
  } cases[] = {{&one, "One number"}, {&two, "Two numbers"}, {&real, "A float"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.title);
    Run(*c.dlg, [&](HWND d) { screen().KeyDown(d, VK_ESCAPE); });
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(focus, IDCANCEL);
  }
  Run(two, [&](HWND d) { screen().Close(d); });
  EXPECT_EQ(text, "-1");
  EXPECT_EQ(text2, "10");
}

TEST_F(NumInputDlgTest, OkStoresTheTypedIntegerAsTheDecimalConversionReadsIt) {
  const struct {
    const char *typed;
    int stored;
  } cases[] = {
      {"12", 12},
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"3.9", 3},
      {"1e3", 1},
      {"-4", -4},
      {"  \t+7", 7},
      {"- 5", 0},
      {"+-5", 0},
      {"0x1F", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX}, // beyond the range: the nearest bound
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"99999999999999999999999999999", INT_MAX},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    int ret = -999;
    WzIntNumInputDlg dlg("Title", IDD_BALLS, 1800, &ret);
    ASSERT_EQ(Run(dlg, [&](HWND d) { Type(d, c.typed); }), IDOK);
    EXPECT_EQ(ret, c.stored);
  }
}

TEST_F(NumInputDlgTest, OkStoresTheTypedFloatAsTheDoubleConversionNarrowedReadsIt) {
  const struct {
    const char *typed;
    float stored;
  } cases[] = {
      {"-9.81", -9.81f},
      {"1e3", 1000.0f},
      {"abc", 0.0f},
      {"", 0.0f},
      {" .5", 0.5f},
      {"5.", 5.0f},
      {"2.5e-1x", 0.25f},
      {"1e", 1.0f},
      {"1e+", 1.0f},
      {".", 0.0f},
      {"-", 0.0f},
      {"inf", 0.0f}, // only decimal numbers: no infinities, NaNs or hexadecimal
      {"nan", 0.0f},
      {"0x10", 0.0f},
      {"3.4028235e38", FLT_MAX},
      {"1e39", FLT_MAX}, // beyond the float range: the largest float of its sign
      {"-1e39", -FLT_MAX},
      {"1e400", FLT_MAX},
      {"-1e400", -FLT_MAX},
      {"1e-60", 0.0f},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    float ret = 77.0f;
    WzFloatNumInputDlg dlg("Title", IDD_GRAVITY, 9.81f, &ret);
    ASSERT_EQ(Run(dlg, [&](HWND d) { Type(d, c.typed); }), IDOK);
    EXPECT_EQ(ret, c.stored);
  }
}

TEST_F(NumInputDlgTest, FloatsReadTheSameUnderADecimalCommaLocale) {
  // The interface may run in the user's locale; the dialog's texts must not follow it.
  locale_t comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t(0));
  if (!comma)
    GTEST_SKIP() << "no German locale installed";
  locale_t previous = uselocale(comma);
  char shown[30];
  FloatToText(9.81f, shown, sizeof shown);
  const float read = TextToFloat("-2.5");
  uselocale(previous);
  freelocale(comma);
  EXPECT_STREQ(shown, "9.810000");
  EXPECT_EQ(read, -2.5f);
}

TEST_F(NumInputDlgTest, OnlyTheFirst29CharactersAreRead) {
  const std::string zeros(28, '0');
  int ret = 0;
  WzIntNumInputDlg dlg("Title", IDD_BALLS, 1, &ret);
  Run(dlg, [&](HWND d) { Type(d, zeros + "78"); }); // the 30th character, 8, is not read
  EXPECT_EQ(ret, 7);

  float fret = 0;
  WzFloatNumInputDlg fdlg("Title", IDD_GRAVITY, 0, &fret);
  Run(fdlg, [&](HWND d) { Type(d, "0." + std::string(26, '0') + "1e30"); });
  EXPECT_EQ(fret, 1e-27f); // "1e3" is cut to "1"
}

TEST_F(NumInputDlgTest, TwoFieldsAreConvertedEachOnItsOwn) {
  int fwd = -1, rev = -1;
  WzTwoIntNumInputDlg dlg("Title", IDD_LEFT_RANGE, 5, 0, &fwd, &rev);
  Run(dlg, [&](HWND d) {
    screen().TypeText(d, IDC_NUMBER, "3");
    screen().TypeText(d, IDC_NUMBER2, "abc");
    screen().ClickButton(d, IDOK);
  });
  EXPECT_EQ(fwd, 3);
  EXPECT_EQ(rev, 0);

  WzTwoIntNumInputDlg untouched("Title", IDD_RIGHT_RANGE, 4, 6, &fwd, &rev);
  Run(untouched, [&](HWND d) { screen().ClickButton(d, IDOK); });
  EXPECT_EQ(fwd, 4); // OK with the initial texts gives the initial values back
  EXPECT_EQ(rev, 6);
}

TEST_F(NumInputDlgTest, CancelEscapeAndTheCloseBoxStoreNothing) {
  const struct {
    const char *name;
    std::function<void(backend::HeadlessBackend &, HWND)> dismiss;
  } answers[] = {
      {"Cancel", [](auto &s, HWND d) { s.ClickButton(d, IDCANCEL); }},
      {"Escape", [](auto &s, HWND d) { s.KeyDown(d, VK_ESCAPE); }},
      {"close box", [](auto &s, HWND d) { s.Close(d); }},
  };
  for (const auto &a : answers) {
    SCOPED_TRACE(a.name);
    int ret = 11, ret2 = 22;
    float fret = 3.5f;
    WzIntNumInputDlg one("T", IDD_DELAY, 1, &ret);
    WzTwoIntNumInputDlg two("T", IDD_RIGHT_RANGE, 1, 2, &ret, &ret2);
    WzFloatNumInputDlg real("T", IDD_GRAVITY, 1, &fret);
    for (CDialog *dlg : {static_cast<CDialog *>(&one), static_cast<CDialog *>(&two),
                         static_cast<CDialog *>(&real)}) {
      EXPECT_EQ(Run(*dlg,
                    [&](HWND d) {
                      screen().TypeText(d, IDC_NUMBER, "9");
                      screen().TypeText(d, IDC_NUMBER2, "9");
                      a.dismiss(screen(), d);
                    }),
                IDCANCEL);
    }
    EXPECT_EQ(ret, 11);
    EXPECT_EQ(ret2, 22);
    EXPECT_EQ(fret, 3.5f);
  }
}

} // namespace
