// The gallery's pictures are what the screen showed: every pixel of its PNG files has the colour
// the in-memory screen holds there, the two marker balls green and red among them. The palette
// is the same with red and blue swapped, so the markers are what tells the two apart.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>
#include <string>

#include "platform/api/windows.h"
#include "runtime/random.h"
#include "sim/runmode.h"
#include "tests/settings/tempdir.h"
#include "tests/support/headless_fixture.h"
#include "tools/pattern_render.h"

namespace {

QRgb AsRgb(COLORREF c) {
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

std::string Describe(QRgb c) {
  return std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c));
}

struct GalleryCase {
  const char *name;
  int selector;
  int steps;
  friend void PrintTo(const GalleryCase &c, std::ostream *out) { *out << c.name; }
};

class GalleryFiles : public HeadlessTest, public ::testing::WithParamInterface<GalleryCase> {
protected:
  // The program's own generator, as in the gallery: the pattern then lays out the same here.
  void SetUp() override {
    HeadlessTest::SetUp();
    crt::SetRandSource(nullptr, nullptr);
  }
  void TearDown() override {
    if (window_)
      ::DestroyWindow(window_->m_hWnd);
    bScreenSaverMode = false;
    HeadlessTest::TearDown();
  }
  TempDir out_;
  CMainWindow *window_ = nullptr;
};

TEST_P(GalleryFiles, HoldTheScreensColours) {
  const GalleryCase &c = GetParam();
  PatternOptions o;
  o.width = 160;
  o.height = 120;
  o.balls = 40;
  o.colours = 7;
  o.steps = c.steps;
  const std::string command = std::string("'") + RAVELON_GALLERY + "' --out '" + out_.path() +
                              "' --size 160x120 --balls 40 --colours 7 --steps " +
                              std::to_string(c.steps) + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  char name[32];
  std::snprintf(name, sizeof name, "pattern-%02d.png", c.selector);
  QImage file;
  ASSERT_TRUE(file.load(QString::fromStdString(out_.Path(name)), "PNG")) << name;
  const QImage png = file.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(png.width(), o.width);
  ASSERT_EQ(png.height(), o.height);

  // The same picture made here, where the screen and the balls can be looked at.
  window_ = RenderPattern(screen(), o, c.selector);
  const HWND hwnd = window_->m_hWnd;
  const struct {
    const char *what;
    int index;
    QRgb colour;
  } markers[] = {{"green marker", 0, qRgb(0, 255, 0)}, {"red marker", 1, qRgb(255, 0, 0)}};
  for (const auto &marker : markers) {
    const Obj_Struct &ball = window_->sObj[marker.index];
    const int x = int(ball.fXpos), y = int(ball.fYpos);
    ASSERT_EQ(AsRgb(screen().ScreenPixel(hwnd, x, y)), marker.colour) << marker.what;
    EXPECT_EQ(Describe(png.pixel(x, y)), Describe(marker.colour))
        << "the " << marker.what << " at " << x << "," << y;
  }
  int wrong = 0;
  for (int y = 0; y < o.height; ++y)
    for (int x = 0; x < o.width; ++x)
      if (png.pixel(x, y) != AsRgb(screen().ScreenPixel(hwnd, x, y)) && ++wrong == 1)
        ADD_FAILURE() << "first wrong pixel at " << x << "," << y << ": "
                      << Describe(png.pixel(x, y)) << " where the screen has "
                      << Describe(AsRgb(screen().ScreenPixel(hwnd, x, y)));
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Patterns, GalleryFiles,
                         ::testing::Values(GalleryCase{"Pattern4AsLaidOut", 4, 0},
                                           GalleryCase{"Pattern4AfterSteps", 4, 5},
                                           GalleryCase{"DefaultRingAsLaidOut", 29, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
