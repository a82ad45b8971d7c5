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
    // Red tells a gap painted by an opaque pen from a pixel the pen never touched.
    s += v == RGB(0, 0, 0) ? '#' : v == RGB(255, 0, 0) ? 'r' : '.';
  }
  return s;
}

// Each pen draws the same line on its own canvas, and one row of it is compared as text. Wide pens
// also cover rows beside y = 4, so each case names the row it reads.
TEST(GdiPens, StylesWidthsAndCapsOnAHorizontalLine) {
  LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
  // One unit on, two off: the geometric pen takes them as 1 and 2 pixels whatever its width, the
  // cosmetic one as 3 and 6.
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
      {"geometric dot, square caps", ExtCreatePen(PS_GEOMETRIC | PS_DOT | PS_ENDCAP_SQUARE, 2, &black, 0, nullptr), 4,
       "############################."},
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
    // LineTo leaves out its end point, so a cosmetic pen covers columns 1 to 27: the dash shows as
    // 18 on, 6 off and 3 on. Square caps reach one pixel further at both ends, to columns 0 and 28
    // for the pen of width 3.
    LineTo(canvas.dc(), 28, 4);
    EXPECT_EQ(Row(canvas, c.row), c.want);
    // The pen has to be out of the device context before it can be deleted.
    SelectObject(canvas.dc(), old);
    DeleteObject(c.pen);
  }
}

TEST(GdiPens, StylesRestartAtEveryLineToButRunOnInAPolyline) {
  HPEN dot = CreatePen(PS_DOT, 1, 0);
  GdiCanvas lines(14, 3), poly(14, 3);
  // Transparent mode leaves the gaps unpainted, so they read as '.' here.
  SetBkMode(lines.dc(), TRANSPARENT);
  SetBkMode(poly.dc(), TRANSPARENT);
  SelectObject(lines.dc(), dot);
  SelectObject(poly.dc(), dot);
  MoveToEx(lines.dc(), 0, 1, nullptr);
  LineTo(lines.dc(), 4, 1);
  // Starts at x = 4, where the last call ended, with a new dot: columns 4 to 6 are on, although
  // column 3 was already the first of a gap.
  LineTo(lines.dc(), 13, 1);
  POINT pts[3] = {{0, 1}, {4, 1}, {13, 1}};
  // The pattern runs on through the corner at x = 4: the gap in columns 3 to 5 is finished before
  // the next dot starts at 6.
  Polyline(poly.dc(), pts, 3);
  EXPECT_EQ(Row(lines, 1), "###.###...###.");
  EXPECT_EQ(Row(poly, 1), "###...###...#.");
  // Both canvases still hold the pen, so each gets a stock pen before it is deleted.
  SelectObject(lines.dc(), GetStockObject(BLACK_PEN));
  SelectObject(poly.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(dot);
}

}  // namespace
