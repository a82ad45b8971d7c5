// The stand-in's compatible bitmaps keep their pixels unwritten while all of them hold one
// value (fresh, or filled whole) and write them out on first use: every way of reading or
// drawing sees the same pixels as if they had been written at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/win32/gdi.h"
#include "platform/win32/user.h"

using namespace win32;

namespace {

// Each case draws on a new bitmap through its function pointer, reads all pixels back in one of
// three ways and turns them into letters, so a failure prints as a small picture. The drawing is
// repeated for each way of reading.
TEST(GdiPendingBitmap, ShowsItsFillsBeforeAnyPixelIsWritten) {
  constexpr int kW = 5, kH = 4;
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  struct Case {
    const char* name;
    void (*draw)(HDC dc, HBRUSH redBrush, HBRUSH blueBrush);
    const char* expected;  // rows top to bottom: '.' 0, 'r' red, 'b' blue
  };
  // Static, so that the lambdas can take its address without capturing it; a lambda with captures
  // would not convert to the plain function pointer in Case.
  static constexpr RECT kAll{0, 0, kW, kH};
  // Besides whole fills, the table has fills that miss one column or one row, and whole-size
  // rectangles cut by a clip or shifted by the origin. These must leave the rest at 0, so the
  // rectangle's size alone does not tell whether a fill covers the bitmap.
  const Case cases[] = {
      {"fresh", [](HDC, HBRUSH, HBRUSH) {}, "..... ..... ..... ....."},
      {"filled", [](HDC dc, HBRUSH r, HBRUSH) { FillRect(dc, &kAll, r); }, "rrrrr rrrrr rrrrr rrrrr"},
      {"filled twice", [](HDC dc, HBRUSH r, HBRUSH b) { FillRect(dc, &kAll, r), FillRect(dc, &kAll, b); },
       "bbbbb bbbbb bbbbb bbbbb"},
      {"then a pixel",
       [](HDC dc, HBRUSH r, HBRUSH) {
         FillRect(dc, &kAll, r);
         SetPixelV(dc, 1, 2, RGB(0, 0, 255));
       },
       "rrrrr rrrrr rbrrr rrrrr"},
      {"part", [](HDC dc, HBRUSH r, HBRUSH) { RECT part{0, 0, 2, 2}; FillRect(dc, &part, r); },
       "rr... rr... ..... ....."},
      {"short of the right", [](HDC dc, HBRUSH r, HBRUSH) { RECT part{0, 0, 4, 4}; FillRect(dc, &part, r); },
       "rrrr. rrrr. rrrr. rrrr."},
      {"short of the bottom", [](HDC dc, HBRUSH r, HBRUSH) { RECT part{0, 0, 5, 3}; FillRect(dc, &part, r); },
       "rrrrr rrrrr rrrrr ....."},
      {"clipped",
       [](HDC dc, HBRUSH r, HBRUSH) {
         // Right and bottom are exclusive: columns 1 to 4 of rows 1 to 3 stay drawable.
         IntersectClipRect(dc, 1, 1, 5, 4);
         FillRect(dc, &kAll, r);
         // The clip must go before the reading, as GetPixel returns CLR_INVALID outside it, which
         // would show as '?'.
         SelectClipRgn(dc, nullptr);
       },
       "..... .rrrr .rrrr .rrrr"},
      {"origin moved down",
       [](HDC dc, HBRUSH r, HBRUSH) {
         // The fill lands on rows 1 to 4, of which row 4 is off the bitmap, so row 0 keeps its
         // zeros.
         SetViewportOrgEx(dc, 0, 1, nullptr);
         FillRect(dc, &kAll, r);
         // GetPixel and BitBlt take logical coordinates too; with the origin still moved they
         // would read one row too low.
         SetViewportOrgEx(dc, 0, 0, nullptr);
       },
       "..... rrrrr rrrrr rrrrr"},
      {"origin moved right",
       [](HDC dc, HBRUSH r, HBRUSH) {
         SetViewportOrgEx(dc, 1, 0, nullptr);
         FillRect(dc, &kAll, r);
         SetViewportOrgEx(dc, 0, 0, nullptr);
       },
       ".rrrr .rrrr .rrrr .rrrr"},
      {"filled, then a row set",
       [](HDC dc, HBRUSH r, HBRUSH) {
         FillRect(dc, &kAll, r);
         HBITMAP bm = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
         BITMAPINFO bi{};
         bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
         // A 32-bit DIB pixel has blue in its low byte, so 0xFF is blue here, while as a COLORREF
         // it would be red.
         const std::uint32_t row[kW] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
         SetDIBits(dc, bm, 0, 1, row, &bi, DIB_RGB_COLORS);
       },
       "bbbbb rrrrr rrrrr rrrrr"},
  };
  HBRUSH redBrush = CreateSolidBrush(red), blueBrush = CreateSolidBrush(blue);
  // Any other colour, a failed GetPixel included, becomes '?', which no expected string contains.
  auto letter = [&](COLORREF v) { return v == 0 ? '.' : v == red ? 'r' : v == blue ? 'b' : '?'; };
  // Swaps the DIB's byte order for that of a COLORREF: 0x00FF0000 gives RGB(255, 0, 0), the letter
  // 'r'.
  auto pixelLetter = [&](std::uint32_t v) { return letter(RGB(v >> 16, (v >> 8) & 0xFF, v & 0xFF)); };
  BITMAPINFO bi{};
  // The negative height makes the rows run top to bottom, in the order of the expected strings.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // Each way of reading gets its own bitmap, so it is the first to see the pixels.
  enum class Read { GetDIBits, GetPixel, BitBlt };
  for (const Case& c : cases) {
    for (Read read : {Read::GetDIBits, Read::GetPixel, Read::BitBlt}) {
      HDC dc = CreateCompatibleDC(nullptr);
      HBITMAP bm = CreateCompatibleBitmap(dc, kW, kH);
      HGDIOBJ old = SelectObject(dc, bm);
      c.draw(dc, redBrush, blueBrush);
      std::uint32_t bits[kW * kH] = {};
      std::string seen;
      if (read == Read::GetDIBits) {
        // GetDIBits requires that the bitmap is not selected into a device context.
        SelectObject(dc, old);
        EXPECT_EQ(GetDIBits(dc, bm, 0, kH, bits, &bi, DIB_RGB_COLORS), kH);
        for (std::uint32_t v : bits) seen += pixelLetter(v);
      } else if (read == Read::GetPixel) {
        // Row by row from the top left: i = 11 is column 1 of row 2, the blue pixel of "then a
        // pixel".
        for (int i = 0; i < kW * kH; ++i) seen += letter(GetPixel(dc, i % kW, i / kW));
      } else {
        void* copied = nullptr;
        HBITMAP section = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &copied, nullptr, 0);
        HDC copy = CreateCompatibleDC(nullptr);
        HGDIOBJ oldSection = SelectObject(copy, section);
        BitBlt(copy, 0, 0, kW, kH, dc, 0, 0, SRCCOPY);
        // The section owns the memory behind copied, so it is read before the section is deleted.
        for (int i = 0; i < kW * kH; ++i) seen += pixelLetter(static_cast<const std::uint32_t*>(copied)[i]);
        SelectObject(copy, oldSection);
        DeleteDC(copy);
        DeleteObject(section);
      }
      std::string rows;
      // A space follows each full row but the last: after i = 4, 9 and 14, not after 19.
      for (int i = 0; i < kW * kH; ++i) rows += seen[static_cast<std::size_t>(i)], rows += i % kW == kW - 1 && i + 1 < kW * kH ? " " : "";
      EXPECT_EQ(rows, c.expected) << c.name << ", read " << (read == Read::GetDIBits ? "by GetDIBits" : read == Read::GetPixel ? "by GetPixel" : "through BitBlt");
      // A bitmap still selected cannot be deleted; after the GetDIBits branch this selects the
      // same old bitmap once more, which changes nothing.
      SelectObject(dc, old);
      DeleteObject(bm);
      DeleteDC(dc);
    }
  }
  DeleteObject(redBrush);
  DeleteObject(blueBrush);
}

}  // namespace
