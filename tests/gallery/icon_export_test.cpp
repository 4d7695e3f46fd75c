// The desktop's icons as the build exported them: each PNG holds icon 128's image of its size
// pixel for pixel, in the icon's own colours (its pixels are COLORREFs, red in the low byte).
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <string>

#include "platform/api/resources.h"
#include "platform/api/windows.h"

namespace {

TEST(IconExport, EveryPngIsTheIconsImageInItsColours) {
  const HICON__ *icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
  ASSERT_NE(icon, nullptr);
  ASSERT_FALSE(icon->Images().empty());
  for (const HICON__::Image &image : icon->Images()) {
    const std::string side = std::to_string(image.width);
    SCOPED_TRACE(side + " pixels");
    const std::string path =
        std::string(RAVELON_ICON_DIR) + "/" + side + "x" + side + "/apps/org.ravelon.Ravelon.png";
    QImage file;
    ASSERT_TRUE(file.load(QString::fromStdString(path), "PNG")) << path;
    const QImage png = file.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(png.width(), image.width);
    ASSERT_EQ(png.height(), image.height);
    int wrong = 0, unlikeTheirSwap = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const COLORREF c = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
        unlikeTheirSwap += GetRValue(c) != GetBValue(c);
        if (png.pixel(x, y) != qRgb(GetRValue(c), GetGValue(c), GetBValue(c)))
          ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    // Pixels whose red and blue differ: without them a swap would not show.
    EXPECT_GT(unlikeTheirSwap, 0);
  }
}

} // namespace
