// TBitmap: rows and their pitch, the brush fill and kept pixels on resize, depth changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "platform/vcl/bitmap.h"
#include "platform/win32/gdi.h"

namespace vcl {
namespace {

TEST(GraphicsBitmap, RowsOfEachDepthArePaddedToFourBytes) {
  struct Case {
    TPixelFormat format;
    int width;
    int pitch;
  };
  // Bits are rounded up to bytes, then to a multiple of 4: 33 pixels of 1 bit take 5 bytes and so
  // 8, and 5 pixels of 24 bits take 15 and so 16.
  const Case cases[] = {{pf1bit, 33, 8},  {pf4bit, 9, 8},   {pf8bit, 5, 8},  {pf15bit, 3, 8},
                        {pf16bit, 2, 4},  {pf24bit, 5, 16}, {pf32bit, 3, 12}, {pfDevice, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    TBitmap b;
    b.SetPixelFormat(c.format);
    b.SetSize(c.width, 3);
    EXPECT_EQ(b.RowPitch(), c.pitch);
    auto* r0 = static_cast<std::uint8_t*>(b.ScanLine(0));
    auto* r2 = static_cast<std::uint8_t*>(b.ScanLine(2));
    // The difference is positive, so row 0 comes first in memory and later rows follow at higher
    // addresses.
    EXPECT_EQ(r2 - r0, 2 * c.pitch);
  }
}

TEST(GraphicsBitmap, ScanLinesHoldBlueGreenRedAndReachTheCanvas) {
  TBitmap b;
  b.SetPixelFormat(pf24bit);
  b.SetSize(4, 2);
  auto* row = static_cast<std::uint8_t*>(b.ScanLine(1));
  // Pixel 1 starts at byte 1 * 3 = 3 of the row.
  row[3] = 0x30;  // pixel (1, 1): blue
  row[4] = 0x20;  // green
  row[5] = 0x10;  // red
  // TColor keeps red in the low byte, the reverse of the order in memory: 0x10 + (0x20 << 8) +
  // (0x30 << 16).
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), 0x302010);
  b.Canvas()->SetPixels(0, 0, 0x0000FF);
  EXPECT_EQ(static_cast<std::uint8_t*>(b.ScanLine(0))[2], 0xFF);
  EXPECT_THROW(b.ScanLine(2), std::out_of_range);
  EXPECT_THROW(b.ScanLine(-1), std::out_of_range);
}

TEST(GraphicsBitmap, ResizeKeepsTheSharedPartAndFillsTheRestWithTheBrush) {
  TBitmap b;
  b.SetPixelFormat(pf24bit);
  b.Canvas()->Brush()->SetColor(clRed);
  b.SetSize(2, 2);
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);
  b.Canvas()->SetPixels(1, 1, clBlue);
  b.Canvas()->Brush()->SetColor(clLime);
  // The old 2 by 2 corner keeps its pixels; only the new third column and row take the lime brush.
  b.SetSize(3, 3);
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), clBlue);
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(b.Canvas()->Pixels(2, 2), clLime);
  b.SetPixelFormat(pf32bit);  // converted, not lost
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), clBlue);
  b.SetSize(0, 5);
  EXPECT_TRUE(b.Empty());
}

TEST(GraphicsBitmap, HandleCanBeSelectedElsewhere) {
  // Counted outside the inner block, so the bitmap is already destroyed when the count is
  // compared.
  int before = win32::GdiLiveObjectCount();
  {
    TBitmap b;
    b.SetSize(2, 2);
    b.Canvas()->SetPixels(0, 0, clRed);  // the canvas holds the image now
    win32::HDC dc = win32::CreateCompatibleDC(nullptr);
    // GDI lets a bitmap be selected into only one device context at a time, so this returns null
    // unless Handle has released the image from the canvas.
    win32::HGDIOBJ old = win32::SelectObject(dc, b.Handle());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(win32::GetPixel(dc, 0, 0), 0x0000FFu);
    // Deselects the bitmap, so that the canvas can select it again below.
    win32::SelectObject(dc, old);
    win32::DeleteDC(dc);
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), clRed);  // and the canvas takes it back
  }
  EXPECT_EQ(win32::GdiLiveObjectCount(), before);
}

}  // namespace
}  // namespace vcl
