// Pen styles, widths and caps on one horizontal line, as the run of painted columns, and
// where styles restart.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/gdi.h"
#include "support/gdi_canvas.h"

using namespace win32;
using kelvra::test::GdiCanvas;

namespace {

// Row y of the canvas as '#' (pen), 'r' (red background colour) and '.'.
std::string Row(const GdiCanvas& c, int y) {
  std::string s;
  for (int x = 0; x < c.width(); ++x) {
    COLORREF v = c.At(x, y);
    s += v == RGB(0, 0, 0) ? '#' : v == RGB(255, 0, 0) ? 'r' : '.';
  }
  return s;
}

TEST(GdiPens, StylesWidthsAndCapsOnAHorizontalLine) {
  LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
  DWORD dots[2] = {1, 2};
  struct Case {
    const char* name;
    HPEN pen;
    int row;  // the row to read (the line is at y = 4)
    const char* want;
  } cases[] = {
      {"cosmetic dash, opaque gaps", CreatePen(PS_DASH, 1, 0), 4, ".##################rrrrrr###."},
      {"cosmetic dot", CreatePen(PS_DOT, 1, 0), 4, ".###rrr###rrr###rrr###rrr###."},
      {"CreatePen dash wider than 1 is solid", CreatePen(PS_DASH, 3, 0), 3, ".############################"},
      {"ExtCreatePen cosmetic dash leaves gaps", ExtCreatePen(PS_COSMETIC | PS_DASH, 1, &black, 0, nullptr), 4,
       ".##################......###."},
      {"geometric dash scales: 3w on, w off", ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 2, &black, 0, nullptr),
       3, ".######..######..######..###."},
      {"geometric dot with square caps is its caps alone",
       ExtCreatePen(PS_GEOMETRIC | PS_DOT | PS_ENDCAP_SQUARE, 2, &black, 0, nullptr), 4,
#ifdef _WIN32
       // Wine draws the first dot alone; the stand-in draws every one.
       "##..........................."},
#else
       "##..##..##..##..##..##..##..."},
#endif
      {"geometric dash with square caps keeps its length",
       ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_SQUARE, 2, &black, 0, nullptr), 4, "######..######..######..#####"},
      {"user style {1,2} flat", ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &black, 2, dots), 5,
       ".#..#..#..#..#..#..#..#..#..."},
      {"cosmetic user style counts 3 per unit", ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &black, 2, dots), 4,
       ".###......###......###......."},
      {"square cap w=3 extends by 1", ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE, 3, &black, 0, nullptr), 4,
       "#############################"},
      {"round cap w=3 at the ends", CreatePen(PS_SOLID, 3, 0), 3, ".############################"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.pen, nullptr);
    GdiCanvas canvas(29, 9);
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), c.pen);
    MoveToEx(canvas.dc(), 1, 4, nullptr);
    LineTo(canvas.dc(), 28, 4);
    EXPECT_EQ(Row(canvas, c.row), c.want);
    SelectObject(canvas.dc(), old);
    DeleteObject(c.pen);
  }
}

TEST(GdiPens, StylesRestartAtEveryLineToButRunOnInAPolyline) {
  HPEN dot = CreatePen(PS_DOT, 1, 0);
  GdiCanvas lines(14, 3), poly(14, 3);
  SetBkMode(lines.dc(), TRANSPARENT);
  SetBkMode(poly.dc(), TRANSPARENT);
  SelectObject(lines.dc(), dot);
  SelectObject(poly.dc(), dot);
  MoveToEx(lines.dc(), 0, 1, nullptr);
  LineTo(lines.dc(), 4, 1);
  LineTo(lines.dc(), 13, 1);
  POINT pts[3] = {{0, 1}, {4, 1}, {13, 1}};
  Polyline(poly.dc(), pts, 3);
  EXPECT_EQ(Row(lines, 1), "###.###...###.");
  EXPECT_EQ(Row(poly, 1), "###...###...#.");
  SelectObject(lines.dc(), GetStockObject(BLACK_PEN));
  SelectObject(poly.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(dot);
}

}  // namespace

namespace {

// Draws MoveTo(a) LineTo(b) with a fresh pen of the given kind on `c`.
void WideLine(GdiCanvas& c, DWORD cap, int w, POINT a, POINT b) {
  LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
  HPEN pen = cap == PS_ENDCAP_ROUND && w % 2 ? CreatePen(PS_SOLID, w, 0)
                                            : ExtCreatePen(PS_GEOMETRIC | cap | PS_JOIN_MITER, w, &black, 0, nullptr);
  HGDIOBJ old = SelectObject(c.dc(), pen);
  MoveToEx(c.dc(), a.x, a.y, nullptr);
  LineTo(c.dc(), b.x, b.y);
  SelectObject(c.dc(), old);
  DeleteObject(pen);
}

}  // namespace

// Slanted wide lines: the same pixels in both directions, each pixel inverted once under
// R2_NOT (so the inverted pixels are exactly the copied ones), and a second R2_NOT pass
// restores the picture.
TEST(GdiPens, SlantedWideLinesAreSymmetricAndInvertEachPixelOnce) {
  struct Case {
    POINT a, b;
  } lines[] = {{{5, 6}, {40, 13}}, {{30, 4}, {22, 40}}, {{10, 30}, {18, 24}}, {{6, 6}, {38, 38}},
               {{4, 20}, {40, 11}}, {{12, 36}, {21, 24}}, {{20, 4}, {23, 40}}};
  DWORD caps[] = {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND};
  for (const Case& l : lines)
    for (DWORD cap : caps)
      for (int w = 2; w <= 9; ++w) {
        SCOPED_TRACE(testing::Message() << "(" << l.a.x << "," << l.a.y << ")->(" << l.b.x << "," << l.b.y
                                        << ") cap " << cap << " w " << w);
        GdiCanvas forward(48, 48), backward(48, 48), inverted(48, 48);
        WideLine(forward, cap, w, l.a, l.b);
        WideLine(backward, cap, w, l.b, l.a);
        EXPECT_EQ(forward.Colors(), backward.Colors());
        SetROP2(inverted.dc(), R2_NOT);
        WideLine(inverted, cap, w, l.a, l.b);
        EXPECT_EQ(inverted.Colors(), forward.Colors());  // white inverted once is black
        WideLine(inverted, cap, w, l.a, l.b);
        EXPECT_EQ(inverted.Picture(), GdiCanvas(48, 48).Picture());
      }
}

// Wide-pen ellipses, including PS_INSIDEFRAME boxes too small for the band (once a crash):
// drawn twice under R2_NOT they restore the picture, and with a brush too.
TEST(GdiPens, WideEllipsesInvertBackUnderNotTwice) {
  struct Case {
    int style, width;
    RECT box;
  } cases[] = {{PS_SOLID, 3, {2, 2, 30, 17}}, {PS_SOLID, 8, {4, 4, 40, 40}}, {PS_INSIDEFRAME, 5, {2, 2, 33, 25}},
               {PS_INSIDEFRAME, 9, {2, 2, 8, 8}}, {PS_INSIDEFRAME, 7, {3, 3, 16, 6}}};
  for (const Case& c : cases)
    for (bool brush : {false, true}) {
      SCOPED_TRACE(testing::Message() << "style " << c.style << " w " << c.width << " brush " << brush);
      GdiCanvas canvas(48, 48);
      HPEN pen = CreatePen(c.style, c.width, RGB(0, 0, 0));
      HGDIOBJ oldPen = SelectObject(canvas.dc(), pen);
      HGDIOBJ oldBrush = SelectObject(canvas.dc(), GetStockObject(brush ? BLACK_BRUSH : NULL_BRUSH));
      SetROP2(canvas.dc(), R2_NOT);
      EXPECT_TRUE(Ellipse(canvas.dc(), c.box.left, c.box.top, c.box.right, c.box.bottom));
      EXPECT_NE(canvas.Picture(), GdiCanvas(48, 48).Picture());
      Ellipse(canvas.dc(), c.box.left, c.box.top, c.box.right, c.box.bottom);
      EXPECT_EQ(canvas.Picture(), GdiCanvas(48, 48).Picture());
      SelectObject(canvas.dc(), oldBrush);
      SelectObject(canvas.dc(), oldPen);
      DeleteObject(pen);
    }
}
