#include "platform/imaging/bitmapdc.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "picture.h"
#include "platform/imaging/display.h"
#include "platform/imaging/resize.h"
#include "platform/imaging/results.h"
#include "platform/imaging/rows.h"
#include "platform/imaging/trim.h"
#include "platform/win32/gdi.h"

namespace imaging {
namespace {

using test::Fill;
using test::Legend;
using test::Picture;
using test::Text;
using win32::RGB;

// Fills a GDI rectangle with a solid colour through the record's context.
void FillWith(win32::HDC dc, win32::RECT r, win32::COLORREF color) {
  win32::HBRUSH brush = win32::CreateSolidBrush(color);
  ASSERT_NE(brush, nullptr);
  win32::HGDIOBJ old = win32::SelectObject(dc, brush);
  EXPECT_TRUE(win32::PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, win32::PATCOPY));
  win32::SelectObject(dc, old);
  win32::DeleteObject(brush);
}

// What the context draws lands in the pixels, in each depth's own encoding.
TEST(BitmapDC, DrawsIntoThePixelsAtEveryDepth) {
  struct Case {
    int bpp;
    win32::COLORREF color;
    std::uint32_t pixel;  // the stored value of that colour
  };
  const Case cases[] = {
      {1, RGB(255, 255, 255), 1},        {4, RGB(255, 0, 0), 9},          {4, RGB(255, 255, 255), 15},
      {8, RGB(128, 128, 128), 128},      {16, RGB(255, 0, 0), 0x7C00},    {16, RGB(0, 255, 0), 0x03E0},
      {24, RGB(0x12, 0x34, 0x56), 0x123456}, {32, RGB(0x12, 0x34, 0x56), 0x123456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bpp, colour " << std::hex << c.color);
    BitmapRecord r;
    ASSERT_EQ(AllocateBitmap(&r, sizeof r, 9, 4, c.bpp), kSuccess);
    win32::HDC dc = CreateBitmapDC(&r);
    ASSERT_NE(dc, nullptr);
    FillWith(dc, {2, 1, 8, 3}, c.color);
    ASSERT_EQ(DeleteBitmapDC(&r, dc), kSuccess);
    const Legend legend = {{'.', 0}, {'#', c.pixel}};
    EXPECT_EQ(Text(r, legend), (Picture{".........",
                                       "..######.",
                                       "..######.",
                                       "........."}));
  }
}

// Blits and pixel reads from the context see the rows put into the record, through the
// record's palette.
TEST(BitmapDC, ReadsThePixelsThroughThePalette) {
  BitmapRecord r;
  Fill(&r, 8, {"012", "210"}, {{'0', 0}, {'1', 1}, {'2', 2}});
  const win32::RGBQUAD colors[3] = {{0, 0, 0, 0}, {0x30, 0x20, 0x10, 0}, {0xFF, 0x80, 0x00, 0}};
  ASSERT_EQ(SetBitmapPalette(&r, 0, 3, colors), kSuccess);
  win32::HDC dc = CreateBitmapDC(&r);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(win32::GetPixel(dc, 1, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(win32::GetPixel(dc, 0, 1), RGB(0x00, 0x80, 0xFF));
  EXPECT_EQ(DeleteBitmapDC(&r, dc), kSuccess);
}

// Copying one picture into another through their contexts, as image copies do: same
// depth and palette keeps the values, another depth keeps the colours.
TEST(BitmapDC, CopiesBetweenRecords) {
  const Legend indices = {{'0', 0}, {'1', 1}, {'2', 2}};
  BitmapRecord source;
  Fill(&source, 8, {"012", "201"}, indices);
  const win32::RGBQUAD colors[3] = {{0, 0, 0, 0}, {0xFF, 0, 0, 0}, {0, 0xFF, 0, 0}};  // black, blue, green
  ASSERT_EQ(SetBitmapPalette(&source, 0, 3, colors), kSuccess);

  BitmapRecord same, wide;
  ASSERT_EQ(AllocateBitmap(&same, sizeof same, 3, 2, 8), kSuccess);
  ASSERT_EQ(SetBitmapPalette(&same, 0, 3, colors), kSuccess);
  ASSERT_EQ(AllocateBitmap(&wide, sizeof wide, 3, 2, 24), kSuccess);

  win32::HDC from = CreateBitmapDC(&source);
  ASSERT_NE(from, nullptr);
  for (BitmapRecord* to : {&same, &wide}) {
    win32::HDC dc = CreateBitmapDC(to);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(win32::BitBlt(dc, 0, 0, 3, 2, from, 0, 0, win32::SRCCOPY));
    EXPECT_EQ(DeleteBitmapDC(to, dc), kSuccess);
  }
  EXPECT_EQ(DeleteBitmapDC(&source, from), kSuccess);

  EXPECT_EQ(Text(same, indices), (Picture{"012", "201"}));
  const Legend rgb = {{'k', 0x000000}, {'b', 0x0000FF}, {'g', 0x00FF00}};
  EXPECT_EQ(Text(wide, rgb), (Picture{"kbg", "gkb"}));
}

TEST(BitmapDC, OneContextAtATime) {
  BitmapRecord r;
  EXPECT_EQ(CreateBitmapDC(&r), nullptr);  // no pixels
  EXPECT_EQ(CreateBitmapDC(nullptr), nullptr);
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 4, 4, 24), kSuccess);
  win32::HDC first = CreateBitmapDC(&r);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CreateBitmapDC(&r), nullptr);
  EXPECT_EQ(DeleteBitmapDC(&r, first), kSuccess);
  win32::HDC second = CreateBitmapDC(&r);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(DeleteBitmapDC(&r, second), kSuccess);
  EXPECT_EQ(DeleteBitmapDC(&r, nullptr), kErrorBadArgument);
}

// A context out while the pixels are replaced goes on drawing into the record.
TEST(BitmapDC, FollowsNewPixels) {
  const Legend legend = {{'.', 0}, {'#', 7}, {'x', 255}};
  BitmapRecord r;
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 2, 2, 8), kSuccess);
  win32::HDC dc = CreateBitmapDC(&r);
  ASSERT_NE(dc, nullptr);

  ASSERT_EQ(ResizeBitmap(&r, 4, 3, ResizeMode::Nearest), kSuccess);
  FillWith(dc, {3, 2, 4, 3}, RGB(255, 255, 255));  // outside the old size
  const win32::RGBQUAD seven = {9, 99, 199, 0};
  ASSERT_EQ(SetBitmapPalette(&r, 7, 1, &seven), kSuccess);
  FillWith(dc, {0, 0, 1, 1}, RGB(199, 99, 9));  // only the new entry 7 has that colour
  EXPECT_EQ(Text(r, legend), (Picture{"#...", "....", "...x"}));

  ASSERT_EQ(TrimBitmapBorder(&r), kSuccess);  // the top-left is not the border colour now
  EXPECT_EQ(r.Width(), 4);
  ASSERT_EQ(DeleteBitmapDC(&r, dc), kSuccess);
}

// Nothing the toolkit makes outlives the record or the context, on any path.
TEST(BitmapDC, LeavesNoGdiObjectsBehind) {
  const int before = win32::GdiLiveObjectCount();
  {
    BitmapRecord r;
    ASSERT_EQ(AllocateBitmap(&r, sizeof r, 8, 8, 8), kSuccess);
    ASSERT_EQ(AllocateBitmap(&r, sizeof r, 6, 6, 4), kSuccess);  // replaces the first
    win32::HDC dc = CreateBitmapDC(&r);
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);
    const win32::RGBQUAD c = {1, 2, 3, 0};
    ASSERT_EQ(SetBitmapPalette(&r, 0, 1, &c), kSuccess);
    ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);
    ASSERT_EQ(ResizeBitmap(&r, 12, 3, ResizeMode::Resample), kSuccess);
    ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);
    ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);  // replaces the previous one

    // Freed while the context is out: the context stays usable and is deleted as usual.
    ASSERT_EQ(FreeBitmap(&r), kSuccess);
    EXPECT_EQ(win32::GetObjectType(dc), win32::OBJ_MEMDC);
    win32::BITMAP own{};  // its own 1x1 bitmap again
    ASSERT_GT(win32::GetObject(win32::GetCurrentObject(dc, win32::OBJ_BITMAP), sizeof own, &own), 0);
    EXPECT_EQ(own.bmWidth, 1);
    EXPECT_EQ(DeleteBitmapDC(&r, dc), kSuccess);

    ASSERT_EQ(AllocateBitmap(&r, sizeof r, 5, 5, 32), kSuccess);
    BitmapRecord moved(std::move(r));
    ASSERT_EQ(CreateDisplayCompanion(&moved), kSuccess);
  }  // the destructor frees pixels and companion
  EXPECT_EQ(win32::GdiLiveObjectCount(), before);
}

}  // namespace
}  // namespace imaging
