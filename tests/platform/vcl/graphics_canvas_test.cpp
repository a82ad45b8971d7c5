// TCanvas on a bitmap: what the pen, brush and modes draw, text boxes, CopyRect modes,
// and that nothing stays selected in the device context or leaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/bitmap.h"
#include "platform/win32/gdi.h"

namespace vcl {
namespace {

// The bitmap as rows of characters: '.' for white, '#' for black, 'r' red, 'b' blue,
// '?' for anything else.
std::vector<std::string> Picture(TBitmap& bmp) {
  std::vector<std::string> rows;
  for (int y = 0; y < bmp.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bmp.Width(); ++x) {
      TColor c = bmp.Canvas()->Pixels(x, y);
      row += c == clWhite ? '.' : c == clBlack ? '#' : c == clRed ? 'r' : c == clBlue ? 'b' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TBitmap* NewBitmap(int w, int h) {
  auto* b = new TBitmap;
  b->SetPixelFormat(pf24bit);
  b->SetSize(w, h);
  return b;
}

TEST(GraphicsCanvas, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  std::unique_ptr<TBitmap> bmp(NewBitmap(6, 5));
  TCanvas* c = bmp->Canvas();
  c->Brush()->SetColor(clRed);
  c->Rectangle(1, 1, 5, 4);
  c->Brush()->SetStyle(bsClear);
  c->Pen()->SetColor(clBlue);
  c->MoveTo(0, 0);
  c->LineTo(3, 0);  // the end point is left out
  EXPECT_EQ(Picture(*bmp), (std::vector<std::string>{"bbb...", ".####.", ".#rr#.", ".####.", "......"}));
  EXPECT_EQ(c->PenPos(), Point(3, 0));
}

TEST(GraphicsCanvas, PenModesMixWithWhatIsThere) {
  std::unique_ptr<TBitmap> bmp(NewBitmap(4, 1));
  TCanvas* c = bmp->Canvas();
  c->Pen()->SetMode(pmNot);
  c->MoveTo(0, 0);
  c->LineTo(2, 0);
  EXPECT_EQ(Picture(*bmp), (std::vector<std::string>{"##.."}));
  c->MoveTo(0, 0);
  c->LineTo(3, 0);  // inverting twice restores
  EXPECT_EQ(Picture(*bmp), (std::vector<std::string>{"..#."}));
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);
  c->MoveTo(0, 0);
  c->LineTo(4, 0);
  EXPECT_EQ(Picture(*bmp), (std::vector<std::string>{"##.#"}));
}

TEST(GraphicsCanvas, CopyRectUsesTheCopyMode) {
  std::unique_ptr<TBitmap> src(NewBitmap(3, 1));
  src->Canvas()->SetPixels(1, 0, clBlack);  // a white label with one black pixel
  std::unique_ptr<TBitmap> dst(NewBitmap(3, 1));
  dst->Canvas()->Brush()->SetColor(clRed);
  dst->Canvas()->FillRect(Rect(0, 0, 3, 1));
  dst->Canvas()->SetCopyMode(cmSrcAnd);
  dst->Canvas()->CopyRect(Rect(0, 0, 3, 1), src->Canvas(), Rect(0, 0, 3, 1));
  EXPECT_EQ(Picture(*dst), (std::vector<std::string>{"r#r"}));  // white leaves red alone
  dst->Canvas()->SetCopyMode(cmSrcCopy);
  dst->Canvas()->CopyRect(Rect(0, 0, 3, 1), src->Canvas(), Rect(0, 0, 3, 1));
  EXPECT_EQ(Picture(*dst), (std::vector<std::string>{".#."}));
}

TEST(GraphicsCanvas, TextRectFillsTheBoxWithASolidBrushAndClipsToIt) {
  std::unique_ptr<TBitmap> bmp(NewBitmap(40, 20));
  TCanvas* c = bmp->Canvas();
  c->Brush()->SetColor(clRed);
  c->FillRect(Rect(0, 0, 40, 20));
  c->Brush()->SetColor(clBlue);
  c->Font()->SetColor(clWhite);
  c->TextRect(Rect(2, 2, 12, 12), 2, 2, "WWWWWW");
  int blue = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      TColor px = c->Pixels(x, y);
      bool inside = x >= 2 && x < 12 && y >= 2 && y < 12;
      if (!inside) {
        EXPECT_EQ(px, clRed) << x << "," << y;
      }
      if (px == clBlue) ++blue;
    }
  }
  EXPECT_GT(blue, 0);
  EXPECT_GT(c->TextWidth("WWWWWW"), 10);  // the text was cut at the box
  EXPECT_GT(c->TextHeight("W"), 0);
  EXPECT_EQ(c->TextExtent("").cx, 0);  // no text measures 0 by 0, as in GDI
  EXPECT_EQ(c->TextHeight(""), 0);
}

TEST(GraphicsCanvas, NothingStaysSelectedAndNothingLeaks) {
  int before = win32::GdiLiveObjectCount();
  {
    std::unique_ptr<TBitmap> bmp(NewBitmap(20, 20));
    TCanvas* c = bmp->Canvas();
    win32::HDC dc = c->Handle();
    win32::HGDIOBJ pen = win32::GetCurrentObject(dc, win32::OBJ_PEN);
    win32::HGDIOBJ brush = win32::GetCurrentObject(dc, win32::OBJ_BRUSH);
    win32::HGDIOBJ font = win32::GetCurrentObject(dc, win32::OBJ_FONT);
    // Every call, with changes of pen, brush and font in between.
    for (int i = 0; i < 3; ++i) {
      c->Pen()->SetWidth(i + 1);
      c->Pen()->SetStyle(i == 1 ? psDash : psSolid);
      c->Brush()->SetColor(i == 2 ? clBlue : clRed);
      c->Font()->SetSize(8 + i);
      c->Rectangle(1, 1, 10, 10);
      c->Ellipse(2, 2, 12, 12);
      c->MoveTo(0, 0);
      c->LineTo(19, 19);
      const TPoint pts[] = {{0, 5}, {5, 0}, {10, 5}};
      c->Polyline(pts);
      c->FillRect(Rect(0, 0, 3, 3));
      c->TextOut(1, 1, "Ab");
      c->TextRect(Rect(0, 0, 10, 10), 0, 0, "Cd");
      c->TextExtent("Ef");
      c->SetPixels(4, 4, clBlack);
      c->CopyRect(Rect(10, 10, 20, 20), c, Rect(0, 0, 10, 10));
      EXPECT_EQ(win32::GetCurrentObject(dc, win32::OBJ_PEN), pen);
      EXPECT_EQ(win32::GetCurrentObject(dc, win32::OBJ_BRUSH), brush);
      EXPECT_EQ(win32::GetCurrentObject(dc, win32::OBJ_FONT), font);
      EXPECT_EQ(win32::GetROP2(dc), win32::R2_COPYPEN);
    }
    bmp->SetSize(30, 10);  // a new image, the old one freed
    bmp->SetPixelFormat(pf8bit);
    c->Rectangle(0, 0, 5, 5);
  }
  EXPECT_EQ(win32::GdiLiveObjectCount(), before);
}

}  // namespace
}  // namespace vcl
