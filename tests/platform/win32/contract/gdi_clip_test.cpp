// Clipping and coordinate origins, checked as properties: drawing through a clip equals
// drawing unclipped and then masking; drawing under moved origins equals drawing at
// moved coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/user.h"
#include "support/gdi_canvas.h"

using namespace win32;
using kelvra::test::GdiCanvas;

namespace {

// A scene touching every drawing path: styled, wide and diagonal lines, rectangles,
// ellipses, fills, pixels and a blit, partly under R2_XORPEN.
void Scene(HDC dc, int dx, int dy) {
  HPEN dash = CreatePen(PS_DASHDOT, 1, RGB(200, 0, 0));
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 160), 0};
  DWORD user[2] = {3, 2};
  HPEN wide = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 3, &lb, 2, user);
  HPEN round = CreatePen(PS_SOLID, 4, RGB(0, 128, 0));
  HBRUSH brush = CreateSolidBrush(RGB(250, 200, 0));
  HGDIOBJ oldPen = SelectObject(dc, dash), oldBrush = SelectObject(dc, brush);
  SetBkColor(dc, RGB(90, 90, 255));
  MoveToEx(dc, dx + 1, dy + 2, nullptr);
  LineTo(dc, dx + 38, dy + 29);
  POINT poly[4] = {{dx + 3, dy + 35}, {dx + 20, dy + 5}, {dx + 37, dy + 35}, {dx + 3, dy + 20}};
  Polyline(dc, poly, 4);
  SelectObject(dc, wide);
  Rectangle(dc, dx + 6, dy + 6, dx + 30, dy + 24);
  SelectObject(dc, round);
  Ellipse(dc, dx + 12, dy + 10, dx + 36, dy + 38);
  MoveToEx(dc, dx + 2, dy + 38, nullptr);
  LineTo(dc, dx + 38, dy + 36);
  SetROP2(dc, R2_XORPEN);
  RECT r{dx + 15, dy + 0, dx + 25, dy + 40};
  FillRect(dc, &r, brush);  // FillRect ignores the ROP2 mode
  Rectangle(dc, dx + 0, dy + 15, dx + 40, dy + 22);
  SetROP2(dc, R2_COPYPEN);
  SetPixel(dc, dx + 20, dy + 20, RGB(1, 2, 3));
  PatBlt(dc, dx + 30, dy + 2, 8, 8, PATINVERT);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(dash);
  DeleteObject(wide);
  DeleteObject(round);
  DeleteObject(brush);
}

TEST(GdiClip, DrawingThroughAClipEqualsDrawingThenMasking) {
  struct Case {
    const char* name;
    std::function<void(HDC)> clip;
    std::function<bool(int, int)> inside;
  } cases[] = {
      {"IntersectClipRect", [](HDC dc) { IntersectClipRect(dc, 7, 5, 31, 27); },
       [](int x, int y) { return x >= 7 && x < 31 && y >= 5 && y < 27; }},
      {"ExcludeClipRect",
       [](HDC dc) {
         IntersectClipRect(dc, 2, 2, 38, 38);
         ExcludeClipRect(dc, 10, 12, 25, 30);
       },
       [](int x, int y) { return x >= 2 && x < 38 && y >= 2 && y < 38 && !(x >= 10 && x < 25 && y >= 12 && y < 30); }},
      {"SelectClipRgn",
       [](HDC dc) {
         HRGN rgn = CreateRectRgn(0, 19, 40, 21);
         SelectClipRgn(dc, rgn);
         DeleteObject(rgn);  // the DC keeps a copy
       },
       [](int, int y) { return y >= 19 && y < 21; }},
      {"clip outside everything", [](HDC dc) { IntersectClipRect(dc, 100, 100, 120, 120); },
       [](int, int) { return false; }},
  };
  GdiCanvas plain(40, 40);
  Scene(plain.dc(), 0, 0);
  std::vector<COLORREF> full = plain.Colors();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GdiCanvas clipped(40, 40);
    c.clip(clipped.dc());
    Scene(clipped.dc(), 0, 0);
    SelectClipRgn(clipped.dc(), nullptr);
    std::vector<COLORREF> got = clipped.Colors();
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        COLORREF want = c.inside(x, y) ? full[static_cast<std::size_t>(y * 40 + x)] : RGB(255, 255, 255);
        wrong += got[static_cast<std::size_t>(y * 40 + x)] != want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(GdiClip, OriginsMoveDrawingAndClip) {
  GdiCanvas shifted(60, 60);
  Scene(shifted.dc(), 13, 7);
  struct Case {
    const char* name;
    std::function<void(HDC)> set;
  } cases[] = {
      {"viewport origin", [](HDC dc) { SetViewportOrgEx(dc, 13, 7, nullptr); }},
      {"window origin", [](HDC dc) { SetWindowOrgEx(dc, -13, -7, nullptr); }},
      {"both", [](HDC dc) {
         SetViewportOrgEx(dc, 20, 20, nullptr);
         SetWindowOrgEx(dc, 7, 13, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GdiCanvas moved(60, 60);
    c.set(moved.dc());
    Scene(moved.dc(), 0, 0);
    EXPECT_EQ(moved.Colors(), shifted.Colors());
  }
  // A clip set in logical units stays where it was set when the origin moves later.
  GdiCanvas c(20, 20);
  SetViewportOrgEx(c.dc(), 5, 5, nullptr);
  IntersectClipRect(c.dc(), 0, 0, 4, 4);  // device 5..8
  SetViewportOrgEx(c.dc(), 0, 0, nullptr);
  RECT all{0, 0, 20, 20};
  HBRUSH b = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(c.dc(), &all, b);
  DeleteObject(b);
  RECT box{};
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 9);
#ifdef _WIN32
  // Wine's GetPixel reads through the clip (Windows documents CLR_INVALID there).
  EXPECT_EQ(c.At(9, 5), RGB(255, 255, 255));
#else
  EXPECT_EQ(c.At(9, 5), CLR_INVALID);  // GetPixel outside the clip
#endif
  SelectClipRgn(c.dc(), nullptr);
  EXPECT_EQ(c.At(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(c.At(9, 5), RGB(255, 255, 255));
  EXPECT_EQ(c.At(4, 4), RGB(255, 255, 255));
}

TEST(GdiClip, DrawingFarOutsideIsSafe) {
  GdiCanvas c(16, 16);
  HPEN wide = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(c.dc(), wide);
  MoveToEx(c.dc(), -100000000, -3, nullptr);
  EXPECT_TRUE(LineTo(c.dc(), 100000000, 8));
#ifdef _WIN32
  EXPECT_TRUE(LineTo(c.dc(), 2000000000, 8));  // real GDI draws what the canvas shows of it
#else
  EXPECT_FALSE(LineTo(c.dc(), 2000000000, 8));  // beyond the stand-in's coordinate range: refused
#endif
  EXPECT_TRUE(Rectangle(c.dc(), -50000, -50000, 50000, 8));
  EXPECT_TRUE(Ellipse(c.dc(), -20, -20, 40, 40));
  EXPECT_TRUE(StretchBlt(c.dc(), -1000, -1000, 5000, 5000, c.dc(), 0, 0, 16, 16, SRCCOPY));
  SelectObject(c.dc(), old);
  DeleteObject(wide);
}

// A box of 2^27 rows (a record can hold one) costs what its visible rows cost: each
// pen kind paints the same pixels as the same box cut to just past the canvas.
TEST(GdiClip, HugeBoxesPaintOnlyTheirVisibleRows) {
  struct Case {
    const char* name;
    int style, width;
  };
  for (const Case& pen : {Case{"1-pixel", PS_SOLID, 1}, Case{"wide", PS_SOLID, 5}, Case{"inside frame", PS_INSIDEFRAME, 7}}) {
    SCOPED_TRACE(pen.name);
    auto draw = [&](GdiCanvas& c, int far) {
      HPEN p = CreatePen(pen.style, pen.width, RGB(200, 0, 0));
      HBRUSH b = CreateSolidBrush(RGB(0, 0, 160));
      HGDIOBJ oldPen = SelectObject(c.dc(), p), oldBrush = SelectObject(c.dc(), b);
      EXPECT_TRUE(Rectangle(c.dc(), 4, 5, 12, far));  // the bottom edge lies far below
      EXPECT_TRUE(Rectangle(c.dc(), -far, 10, far, 14));
      SelectObject(c.dc(), oldPen);
      SelectObject(c.dc(), oldBrush);
      DeleteObject(p);
      DeleteObject(b);
    };
    GdiCanvas huge(16, 16), near(16, 16);
    draw(huge, 1 << 27);
    draw(near, 40);
    EXPECT_EQ(huge.Picture(0xFFFFFF, "C80000=r 0000A0=b"), near.Picture(0xFFFFFF, "C80000=r 0000A0=b"));
  }
}

}  // namespace
