// Drawing extents and clipping on a window's surface, read back from what was presented.
#include <climits>
#include <cmath>
#include <string>

#include "tests/platform/logwindow.h"
#include "tests/support/headless_fixture.h"

namespace {

// A surface this small can be compared as text and counted pixel by pixel: 16 x 12 = 192 pixels in
// all.
constexpr int kW = 16, kH = 12;
constexpr COLORREF kInk = RGB(10, 200, 30);

class DrawingTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    hwnd = CreateLogWindow(kW, kH);
    Pump();
  }
  // The window as presented: '#' for kInk, '.' for black, '?' otherwise.
  std::string Picture() {
    // Each row takes kW + 1 = 17 characters with its line break, so the pixel (x, y) is at index y
    // * 17 + x.
    std::string out;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        COLORREF c = screen().ScreenPixel(hwnd, x, y);
        out += c == kInk ? '#' : (c == 0 ? '.' : '?');
      }
      out += '\n';
    }
    return out;
  }
  // Gets a context, draws and releases it. The tests read the screen after the release, when the
  // drawing has been presented.
  template <typename F> void Draw(F draw) {
    HDC dc = GetDC(hwnd);
    draw(dc);
    ReleaseDC(hwnd, dc);
  }
  // Counts over the whole window, so ink outside the part a test compares as text is found too.
  int Count() {
    int n = 0;
    for (char c : Picture())
      n += c == '#';
    return n;
  }
  HWND hwnd = nullptr;
};

TEST_F(DrawingTest, FillCoversLeftToRightMinusOneAndTopToBottomMinusOne) {
  Draw([](HDC dc) {
    HBRUSH b = CreateSolidBrush(kInk);
    // Right and bottom are exclusive: columns 2 to 4 and rows 1 to 2 give 3 x 2 = 6 pixels.
    RECT r = {2, 1, 5, 3};
    FillRect(dc, &r, b);
    DeleteObject(b);
  });
  std::string expected = "................\n"
                         "..###...........\n"
                         "..###...........\n"
                         "................\n";
  EXPECT_EQ(Picture().substr(0, expected.size()), expected);
  EXPECT_EQ(Count(), 6);
}

TEST_F(DrawingTest, FrameIsAOnePixelLineAlongTheInside) {
  Draw([](HDC dc) {
    HBRUSH b = CreateSolidBrush(kInk);
    // Covers columns 1 to 5 and rows 1 to 4. Two full rows of 5 and two inner rows with 2 edge
    // pixels each make 14.
    RECT r = {1, 1, 6, 5};
    FrameRect(dc, &r, b);
    DeleteObject(b);
  });
  std::string expected = "................\n"
                         ".#####..........\n"
                         ".#...#..........\n"
                         ".#...#..........\n"
                         ".#####..........\n";
  EXPECT_EQ(Picture().substr(0, expected.size()), expected);
  EXPECT_EQ(Count(), 14);
}

TEST_F(DrawingTest, OpaqueTextBoxFillsWithTheBackgroundColour) {
  Draw([](HDC dc) {
    // The call returns the colour set before, which is white for a new context.
    EXPECT_EQ(SetBkColor(dc, kInk), COLORREF(0x00FFFFFF));
    RECT r = {0, 0, 3, 2};
    // No text is passed. The box alone is filled, 3 x 2 = 6 pixels, in the background colour and
    // not the text colour.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    RECT ignored = {5, 5, 9, 9};
    ExtTextOutA(dc, 0, 0, 0, &ignored, nullptr, 0, nullptr); // not opaque: nothing
  });
  EXPECT_EQ(Count(), 6);
  EXPECT_EQ(screen().ScreenPixel(hwnd, 2, 1), kInk);
  EXPECT_EQ(screen().ScreenPixel(hwnd, 3, 1), 0u);
}

TEST_F(DrawingTest, PixelSetsExactlyOnePixel) {
  Draw([](HDC dc) {
    // The last column and the last row, where an upper limit wrong by one would lose the pixel.
    EXPECT_TRUE(SetPixelV(dc, 15, 11, kInk));
    EXPECT_EQ(GetPixel(dc, 15, 11), kInk);
  });
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(screen().ScreenPixel(hwnd, 15, 11), kInk);
}

// A rectangle and the number of pixels that must remain of it after clipping.
struct ClipCase {
  const char *name;
  RECT rect;
  int expectedPixels;
};

TEST_F(DrawingTest, FillsAndFramesClipToTheSurface) {
  const int nanX = INT_MIN; // what x86 makes of a NaN converted to int
  // With the extreme edges, right minus left doesn't fit an int, so edges have to be clipped
  // before a width is computed. The case with INT_MIN as its left edge keeps columns 0 and 1 of
  // row 0, hence 2 pixels. An inverted rectangle is not turned round: swapping its edges would
  // give 3 x 3 = 9 pixels.
  const ClipCase cases[] = {
      {"whole and beyond", {-5, -5, 1000, 1000}, kW * kH},
      {"huge", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kW * kH},
      {"negative only", {-10, -10, -1, -1}, 0},
      {"past the far corner", {kW, kH, kW + 10, kH + 10}, 0},
      {"nan-derived left", {nanX, 0, 2, 1}, 2},
      {"inverted", {5, 5, 2, 2}, 0},
      {"empty", {3, 3, 3, 8}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Blackens the whole surface first, so that each count belongs to its own case.
    Draw([](HDC dc) {
      HBRUSH black = CreateSolidBrush(0);
      RECT all = {0, 0, kW, kH};
      FillRect(dc, &all, black);
      DeleteObject(black);
    });
    Draw([&](HDC dc) {
      HBRUSH b = CreateSolidBrush(kInk);
      FillRect(dc, &c.rect, b);
      DeleteObject(b);
    });
    EXPECT_EQ(Count(), c.expectedPixels);
  }
  // A frame whose edges lie far outside draws nothing and overflows nothing.
  Draw([](HDC dc) {
    HBRUSH b = CreateSolidBrush(kInk);
    // The surface is still black, because the empty rectangle of the last case drew nothing. A
    // frame clipped to the surface before its lines were drawn would wrongly show ink along the
    // border.
    RECT r = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    FrameRect(dc, &r, b);
    DeleteObject(b);
  });
  EXPECT_EQ(Count(), 0);
}

TEST_F(DrawingTest, PixelsOutsideTheSurfaceAreIgnored) {
  // One step outside each side, then the extremes. The last point has a valid row, so the column
  // has to be checked on its own and not only a combined offset.
  const int points[][2] = {
      {-1, 0}, {0, -1}, {kW, 0}, {0, kH}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, 3}};
  Draw([&](HDC dc) {
    for (const auto &p : points)
      EXPECT_FALSE(SetPixelV(dc, p[0], p[1], kInk)) << p[0] << "," << p[1];
  });
  EXPECT_EQ(Count(), 0);
}

TEST_F(DrawingTest, APaintDrawsOnlyInsideTheAreaBeingRepainted) {
  RECT part = {4, 4, 8, 6};
  // SetUp has already pumped the first paint, so this part is the whole area to repaint: 4 x 2 = 8
  // pixels.
  InvalidateRect(hwnd, &part, FALSE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  EXPECT_EQ(ps.rcPaint.left, 4);
  EXPECT_EQ(ps.rcPaint.bottom, 6);
  HBRUSH b = CreateSolidBrush(kInk);
  RECT all = {0, 0, kW, kH};
  // Asks for the whole surface on purpose. The context of the paint must cut the fill down to the
  // invalid part.
  FillRect(dc, &all, b);
  DeleteObject(b);
  EndPaint(hwnd, &ps);
  EXPECT_EQ(Count(), 8);
  EXPECT_EQ(screen().ScreenPixel(hwnd, 4, 4), kInk);
  EXPECT_EQ(screen().ScreenPixel(hwnd, 8, 4), 0u);
}

TEST_F(DrawingTest, TheFrameIsOnTheScreenBeforeTheClockIsRead) {
  // Makes the whole window invalid, since a paint draws only inside that area and the pixel would
  // otherwise be clipped away.
  InvalidateRect(hwnd, nullptr, FALSE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SetPixelV(dc, 3, 3, kInk);
  EXPECT_NE(screen().ScreenPixel(hwnd, 3, 3), kInk); // drawn, not yet shown
  GetTickCount();                                    // a hold starts here
  EXPECT_EQ(screen().ScreenPixel(hwnd, 3, 3), kInk);
  EndPaint(hwnd, &ps);
}

// After a present the window system may read the surface in place for a while: every way of
// writing into it again first waits for that (drawingWaits), and then still draws as asked.
struct WriteAfterPresentCase {
  // Plain function pointers are enough, as the lambdas capture nothing and get the context as
  // their argument.
  const char *name;
  void (*write)(HDC dc); // draws kInk at (5, 6)
};

// The rectangles cover just the pixel (5, 6), and a frame of that size is the pixel itself. All
// entries thus give the same picture, and the test can check them alike.
const WriteAfterPresentCase kWritesAfterPresent[] = {
    {"SetPixelV", [](HDC dc) { SetPixelV(dc, 5, 6, kInk); }},
    {"FillRect",
     [](HDC dc) {
       HBRUSH b = CreateSolidBrush(kInk);
       RECT r = {5, 6, 6, 7};
       FillRect(dc, &r, b);
       DeleteObject(b);
     }},
    {"FrameRect",
     [](HDC dc) {
       HBRUSH b = CreateSolidBrush(kInk);
       RECT r = {5, 6, 6, 7};
       FrameRect(dc, &r, b);
       DeleteObject(b);
     }},
    {"ExtTextOut opaque",
     [](HDC dc) {
       SetBkColor(dc, kInk);
       RECT r = {5, 6, 6, 7};
       ExtTextOutA(dc, 5, 6, ETO_OPAQUE, &r, "", 0, nullptr);
     }},
};

TEST_F(DrawingTest, WritingAfterAPresentWaitsForTheWindowSystemToHaveReadTheSurface) {
  for (const WriteAfterPresentCase &c : kWritesAfterPresent) {
    SCOPED_TRACE(c.name);
    InvalidateRect(hwnd, nullptr, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    SetPixelV(dc, 1, 1, kInk);
    GetTickCount(); // presents, the paint going on
    const auto *w = screen().Find(hwnd);
    ASSERT_NE(w, nullptr);
    // Noted after the present and before the write, so the differences below belong to this case
    // alone, whatever the earlier ones added.
    const int waits = w->drawingWaits;
    EXPECT_EQ(GetPixel(dc, 5, 6), 0u); // reading needs no wait, and sees the surface
    c.write(dc);
    // Exactly one more: the write waited, and the read before it did not.
    EXPECT_EQ(w->drawingWaits, waits + 1);
    EXPECT_EQ(GetPixel(dc, 5, 6), kInk);
    EndPaint(hwnd, &ps);
    EXPECT_EQ(screen().ScreenPixel(hwnd, 5, 6), kInk);
    EXPECT_EQ(w->writesWhileRead, 0);
    // Undone for the next case, through a context of its own: that waits as well.
    HDC other = GetDC(hwnd);
    // Ending the paint presented the surface again, so getting a new context must wait before
    // anything is drawn through it.
    EXPECT_EQ(w->drawingWaits, waits + 2);
    SetPixelV(other, 5, 6, 0);
    ReleaseDC(hwnd, other);
  }
}

TEST_F(DrawingTest, FramesDrawnBackToBackNeverWriteWhileTheLastIsRead) {
  // Each round starts right after the last present, when the surface may still be being read.
  for (int frame = 0; frame < 5; ++frame) {
    InvalidateRect(hwnd, nullptr, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH black = CreateSolidBrush(0);
    RECT all = {0, 0, kW, kH};
    // Removes the pixel of the round before. Otherwise the search below would find that older,
    // earlier one.
    FillRect(dc, &all, black);
    DeleteObject(black);
    SetPixelV(dc, frame, frame, kInk);
    GetTickCount();
    EndPaint(hwnd, &ps);
    // Row times 17 plus column: in frame 2 the pixel (2, 2) is at 2 * 17 + 2 = 36.
    EXPECT_EQ(Picture().find('#'), size_t(frame * (kW + 1) + frame)) << "frame " << frame;
  }
  EXPECT_EQ(screen().Find(hwnd)->writesWhileRead, 0);
}

TEST_F(DrawingTest, APresentCoversOnlyWhatTheDrawingChanged) {
  Draw([](HDC dc) {
    SetPixelV(dc, 2, 3, kInk);
    SetPixelV(dc, 6, 9, kInk);
  });
  const auto *w = screen().Find(hwnd);
  ASSERT_NE(w, nullptr);
  // The smallest box around both pixels, with exclusive right and bottom edges: columns 2 to 6
  // give 2 and 7, rows 3 to 9 give 3 and 10.
  EXPECT_EQ(w->lastPresent.left, 2);
  EXPECT_EQ(w->lastPresent.top, 3);
  EXPECT_EQ(w->lastPresent.right, 7);
  EXPECT_EQ(w->lastPresent.bottom, 10);
}

TEST_F(DrawingTest, DrawingOnTheContextOfADestroyedWindowIsHarmless) {
  HDC dc = GetDC(hwnd);
  // The context outlives its window here. Setting a pixel must then report failure, while the fill
  // and the release only have to return without touching the lost surface.
  DestroyWindow(hwnd);
  EXPECT_FALSE(SetPixelV(dc, 1, 1, kInk));
  HBRUSH b = CreateSolidBrush(kInk);
  RECT r = {0, 0, 4, 4};
  FillRect(dc, &r, b);
  DeleteObject(b);
  ReleaseDC(hwnd, dc);
}

// A large fill of nearly whole rows (the room inside its border) is one long run with the
// pixels between the rows put back: exactly the rectangle changes, whatever lies beside it.
struct LargeFillCase {
  const char *name;
  RECT rect;
  COLORREF colour;
  friend void PrintTo(const LargeFillCase &c, std::ostream *out) { *out << c.name; }
};

class LargeFillTest : public HeadlessTest, public ::testing::WithParamInterface<LargeFillCase> {};

TEST_P(LargeFillTest, ChangesExactlyTheRectangle) {
  constexpr int kWide = 640, kTall = 480;
  constexpr COLORREF kBackground = RGB(1, 2, 3);
  HWND wide = CreateLogWindow(kWide, kTall);
  Pump();
  HDC dc = GetDC(wide);
  HBRUSH background = CreateSolidBrush(kBackground);
  RECT all = {0, 0, kWide, kTall};
  FillRect(dc, &all, background);
  DeleteObject(background);
  // Each pixel beside the rectangle in its own colour, so that a row's pixels put back in
  // another row's place show.
  auto beside = [](int x, int y) { return RGB(x % 251, y % 251, 200); };
  const RECT r = GetParam().rect;
  for (int y = 0; y < kTall; ++y)
    for (int x = 0; x < kWide; ++x)
      if (x < r.left || x >= r.right)
        SetPixelV(dc, x, y, beside(x, y));
  HBRUSH brush = CreateSolidBrush(GetParam().colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(wide, dc);
  int wrong = 0;
  for (int y = 0; y < kTall; ++y) {
    for (int x = 0; x < kWide; ++x) {
      const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      const COLORREF expected = inside                         ? GetParam().colour
                                : (x < r.left || x >= r.right) ? beside(x, y)
                                                               : kBackground;
      if (screen().ScreenPixel(wide, x, y) != expected && ++wrong <= 3)
        ADD_FAILURE() << "pixel " << x << ", " << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, LargeFillTest,
    ::testing::Values(LargeFillCase{"InsetBlack", {3, 2, 635, 479}, RGB(0, 0, 0)},
                      LargeFillCase{"InsetWhite", {3, 2, 635, 479}, RGB(255, 255, 255)},
                      LargeFillCase{"OneColumnLeftOut", {1, 0, 640, 480}, RGB(0, 0, 0)},
                      LargeFillCase{"OneColumnRightOut", {0, 0, 639, 480}, RGB(9, 9, 9)},
                      LargeFillCase{"GapTooWideForOneRun", {100, 10, 500, 470}, RGB(0, 0, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
