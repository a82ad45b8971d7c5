// Raster operations on every pixel format, ternary blits, blits between depths, DIB
// transfers and stretch modes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/user.h"
#include "support/gdi_canvas.h"

using namespace win32;
using kelvra::test::GdiCanvas;

namespace {

// The raw value of pixel (x, 0) of a top-down DIB.
std::uint32_t RawPixel(const GdiCanvas& c, int bits, int x) {
  auto* p = static_cast<const std::uint8_t*>(c.bits());
  switch (bits) {
    case 1: return (p[x / 8] >> (7 - x % 8)) & 1;
    case 4: return x % 2 ? p[x / 2] & 0xF : p[x / 2] >> 4;
    case 8: return p[x];
    case 16: return p[2 * x] | (p[2 * x + 1] << 8);
    case 24: return p[3 * x] | (p[3 * x + 1] << 8) | (p[3 * x + 2] << 16);
    default: return (p[4 * x] | (p[4 * x + 1] << 8) | (p[4 * x + 2] << 16)) & 0xFFFFFF;
  }
}

std::vector<RGBQUAD> Greys(int n) {
  std::vector<RGBQUAD> p;
  for (int i = 0; i < n; ++i) {
    auto v = static_cast<BYTE>(i * 255 / (n - 1));
    p.push_back(RGBQUAD{v, v, v, 0});
  }
  return p;
}

TEST(GdiRaster, EveryRop2OnEveryFormatIsItsTruthTable) {
  constexpr std::uint32_t k555Mask = 0xFFFF;  // the operation sets the unused top bit too
  using F = std::function<std::uint32_t(std::uint32_t, std::uint32_t)>;
  struct Rop {
    const char* name;
    int code;
    F f;  // of pen P and destination D, on pixel values
  } rops[] = {
      {"BLACK", R2_BLACK, [](auto, auto) { return 0u; }},
      {"NOTMERGEPEN", R2_NOTMERGEPEN, [](auto p, auto d) { return ~(p | d); }},
      {"MASKNOTPEN", R2_MASKNOTPEN, [](auto p, auto d) { return ~p & d; }},
      {"NOTCOPYPEN", R2_NOTCOPYPEN, [](auto p, auto) { return ~p; }},
      {"MASKPENNOT", R2_MASKPENNOT, [](auto p, auto d) { return p & ~d; }},
      {"NOT", R2_NOT, [](auto, auto d) { return ~d; }},
      {"XORPEN", R2_XORPEN, [](auto p, auto d) { return p ^ d; }},
      {"NOTMASKPEN", R2_NOTMASKPEN, [](auto p, auto d) { return ~(p & d); }},
      {"MASKPEN", R2_MASKPEN, [](auto p, auto d) { return p & d; }},
      {"NOTXORPEN", R2_NOTXORPEN, [](auto p, auto d) { return ~(p ^ d); }},
      {"NOP", R2_NOP, [](auto, auto d) { return d; }},
      {"MERGENOTPEN", R2_MERGENOTPEN, [](auto p, auto d) { return ~p | d; }},
      {"COPYPEN", R2_COPYPEN, [](auto p, auto) { return p; }},
      {"MERGEPENNOT", R2_MERGEPENNOT, [](auto p, auto d) { return p | ~d; }},
      {"MERGEPEN", R2_MERGEPEN, [](auto p, auto d) { return p | d; }},
      {"WHITE", R2_WHITE, [](auto, auto) { return ~0u; }},
  };
  // Per format: the pen and destination colours and the pixel values they are stored as.
  struct Format {
    int bits;
    std::uint32_t mask;
    COLORREF pen, dst;
    std::uint32_t penValue, dstValue;
  } formats[] = {
      {32, 0xFFFFFF, RGB(0x12, 0xF0, 0x5A), RGB(0xC3, 0x3C, 0x99), 0x12F05A, 0xC33C99},
      {24, 0xFFFFFF, RGB(0x12, 0xF0, 0x5A), RGB(0xC3, 0x3C, 0x99), 0x12F05A, 0xC33C99},
      {16, k555Mask, RGB(0x08, 0xF8, 0x50), RGB(0xC0, 0x38, 0x98), (1 << 10) | (31 << 5) | 10, (24 << 10) | (7 << 5) | 19},
      {8, 0xFF, RGB(0x5A, 0x5A, 0x5A), RGB(0xC3, 0xC3, 0xC3), 0x5A, 0xC3},
      {4, 0xF, RGB(0x55, 0x55, 0x55), RGB(0xCC, 0xCC, 0xCC), 0x5, 0xC},
      {1, 0x1, RGB(0, 0, 0), RGB(255, 255, 255), 0, 1},
  };
  for (const Format& fmt : formats) {
    for (const Rop& rop : rops) {
      SCOPED_TRACE(std::to_string(fmt.bits) + " bpp, R2_" + rop.name);
      std::vector<RGBQUAD> palette = fmt.bits <= 8 ? Greys(1 << fmt.bits) : std::vector<RGBQUAD>{};
      GdiCanvas c(4, 1, fmt.bits, true, palette);
      c.Fill(fmt.dst);
      ASSERT_EQ(RawPixel(c, fmt.bits, 1), fmt.dstValue);
      HPEN pen = CreatePen(PS_SOLID, 1, fmt.pen);
      HGDIOBJ old = SelectObject(c.dc(), pen);
      SetROP2(c.dc(), rop.code);
      MoveToEx(c.dc(), 1, 0, nullptr);
      LineTo(c.dc(), 3, 0);  // pixels 1 and 2
      EXPECT_EQ(RawPixel(c, fmt.bits, 1), rop.f(fmt.penValue, fmt.dstValue) & fmt.mask);
      EXPECT_EQ(RawPixel(c, fmt.bits, 2), rop.f(fmt.penValue, fmt.dstValue) & fmt.mask);
      EXPECT_EQ(RawPixel(c, fmt.bits, 0), fmt.dstValue);  // untouched neighbours
      EXPECT_EQ(RawPixel(c, fmt.bits, 3), fmt.dstValue);
      SelectObject(c.dc(), old);
      DeleteObject(pen);
    }
  }
}

TEST(GdiRaster, TernaryRasterOperations) {
  const std::uint32_t S = 0x0F33CC, D = 0x5A5A0F, P = 0x3C6699;  // 0xRRGGBB pixel values
  struct Case {
    const char* name;
    DWORD rop;
    std::uint32_t want;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, S},           {"SRCPAINT", SRCPAINT, S | D},
      {"SRCAND", SRCAND, S & D},         {"SRCINVERT", SRCINVERT, S ^ D},
      {"SRCERASE", SRCERASE, S & ~D},    {"NOTSRCCOPY", NOTSRCCOPY, ~S},
      {"NOTSRCERASE", NOTSRCERASE, ~(S | D)}, {"MERGECOPY", MERGECOPY, P & S},
      {"MERGEPAINT", MERGEPAINT, ~S | D}, {"PATCOPY", PATCOPY, P},
      {"PATPAINT", PATPAINT, P | ~S | D}, {"PATINVERT", PATINVERT, P ^ D},
      {"DSTINVERT", DSTINVERT, ~D},       {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, ~0u},      {"PSDPxax 0xB8074A", 0x00B8074A, ((D ^ P) & S) ^ P},
      {"DSPDxax 0xE20746", 0x00E20746, ((P ^ D) & S) ^ D},
  };
  auto colour = [](std::uint32_t v) { return RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GdiCanvas src(3, 3), dst(3, 3);
    src.Fill(colour(S));
    dst.Fill(colour(D));
    HBRUSH brush = CreateSolidBrush(colour(P));
    HGDIOBJ old = SelectObject(dst.dc(), brush);
    EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 2, 2, src.dc(), 0, 0, c.rop));
    EXPECT_EQ(dst.At(1, 1), colour(c.want & 0xFFFFFF));
    EXPECT_EQ(dst.At(2, 2), colour(c.want & 0xFFFFFF));
    EXPECT_EQ(dst.At(0, 0), colour(D));
    SelectObject(dst.dc(), old);
    DeleteObject(brush);
  }
}

// On 5-5-5 pixels the blits' raster operations work on the whole 16-bit word, as the pens'
// do: the unused top bit is set where the operation's result has it.
TEST(GdiRaster, TernaryOperationsOn555PixelsCoverTheTopBit) {
  const COLORREF s = RGB(0x08, 0x30, 0xC8), d = RGB(0x58, 0x58, 0x08);  // 0x04D9, 0x2D61
  struct Case {
    const char* name;
    DWORD rop;
    std::uint32_t want;
  } cases[] = {{"SRCCOPY", SRCCOPY, 0x04D9}, {"NOTSRCCOPY", NOTSRCCOPY, 0xFB26}, {"DSTINVERT", DSTINVERT, 0xD29E},
               {"SRCINVERT", SRCINVERT, 0x29B8}, {"WHITENESS", WHITENESS, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GdiCanvas src(1, 1, 16), dst(3, 1, 16);
    src.Fill(s);
    dst.Fill(d);
    ASSERT_EQ(RawPixel(dst, 16, 0), 0x2D61u);
    EXPECT_TRUE(BitBlt(dst.dc(), 1, 0, 1, 1, src.dc(), 0, 0, c.rop));
    EXPECT_EQ(RawPixel(dst, 16, 1), c.want);
    if (c.rop != SRCCOPY && c.rop != NOTSRCCOPY && c.rop != SRCINVERT) {
      EXPECT_TRUE(PatBlt(dst.dc(), 2, 0, 1, 1, c.rop));
      EXPECT_EQ(RawPixel(dst, 16, 2), c.want);
    }
    // The colour comes from the low 15 bits, each channel widened by repeating its top bits.
    auto channel = [&](int shift) {
      const auto v = static_cast<BYTE>((c.want >> shift) & 31);
      return static_cast<BYTE>((v << 3) | (v >> 2));
    };
    EXPECT_EQ(dst.At(1, 0), RGB(channel(10), channel(5), channel(0)));
  }
}

// A palette holding the colours the blits move, so every depth can show them exactly.
std::vector<RGBQUAD> Primaries(int bits) {
  std::vector<RGBQUAD> p = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
  if (bits == 1) p.resize(2);
  return p;
}

TEST(GdiRaster, BlitsBetweenAllDepthsMapColours) {
  const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  const int depths[] = {1, 4, 8, 16, 24, 32};
  for (int from : depths) {
    for (int to : depths) {
      for (bool topDown : {true, false}) {
        SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to) + (topDown ? " top-down" : " bottom-up"));
        GdiCanvas src(5, 2, from, topDown, from <= 8 ? Primaries(from) : std::vector<RGBQUAD>{});
        GdiCanvas dst(7, 3, to, !topDown, to <= 8 ? Primaries(to) : std::vector<RGBQUAD>{});
        for (int x = 0; x < 5; ++x) SetPixel(src.dc(), x, 1, colours[x]);
        ASSERT_TRUE(BitBlt(dst.dc(), 1, 1, 5, 2, src.dc(), 0, 0, SRCCOPY));
        for (int x = 0; x < 5; ++x) {
          COLORREF shown = src.At(x, 1);  // what the source holds
          // Into 1 bit the nearest of black and white: only white stays white.
          COLORREF want = to == 1 ? (shown == RGB(255, 255, 255) ? shown : RGB(0, 0, 0)) : shown;
          EXPECT_EQ(dst.At(x + 1, 2), want) << "column " << x;
        }
        EXPECT_EQ(dst.At(0, 2), RGB(255, 255, 255));  // outside the blit
      }
    }
  }
}

TEST(GdiRaster, OverlappingBlitWithinOneBitmap) {
  GdiCanvas c(8, 8);
  for (int i = 0; i < 8; ++i) SetPixel(c.dc(), i, i, RGB(i * 30, 0, 0));
  std::vector<COLORREF> before = c.Colors();
  BitBlt(c.dc(), 1, 2, 6, 6, c.dc(), 0, 0, SRCCOPY);  // down and right
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(c.At(x + 1, y + 2), before[static_cast<std::size_t>(y * 8 + x)]);
}

// HALFTONE samples at positions stepping by s / D from the first source pixel and
// interpolates between the two source pixels there, so shrinking 2x2 to 1x1 shows source
// (0,0), and black, white stretched to 3 pixels gives black, 2/3 white, white.
TEST(GdiRaster, StretchModes) {
  {
    GdiCanvas row(2, 1), dst(3, 1);
    SetPixel(row.dc(), 0, 0, RGB(0, 0, 0));
    SetStretchBltMode(dst.dc(), HALFTONE);
    StretchBlt(dst.dc(), 0, 0, 3, 1, row.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dst.At(1, 0), RGB(170, 170, 170));
    EXPECT_EQ(dst.At(2, 0), RGB(255, 255, 255));
  }
  GdiCanvas checker(2, 2);
  SetPixel(checker.dc(), 0, 0, RGB(0, 0, 0));
  SetPixel(checker.dc(), 1, 1, RGB(0, 0, 0));
  struct Case {
    int mode;
    COLORREF want;
  } cases[] = {{HALFTONE, RGB(0, 0, 0)},
               {BLACKONWHITE, RGB(0, 0, 0)},
#ifdef _WIN32
               // Wine shrinks a colour bitmap under WHITEONBLACK as under COLORONCOLOR, so a
               // single source pixel (0, 0) shows, where the stand-in ORs the eliminated ones.
               {WHITEONBLACK, RGB(0, 0, 0)}};
#else
               {WHITEONBLACK, RGB(255, 255, 255)}};
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    GdiCanvas dst(1, 1);
    SetStretchBltMode(dst.dc(), c.mode);
    StretchBlt(dst.dc(), 0, 0, 1, 1, checker.dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), c.want);
  }
  // A negative destination width mirrors: the rectangle runs from x + w + 1 to x.
  GdiCanvas ramp(3, 1), dst(5, 1);
  for (int x = 0; x < 3; ++x) SetPixel(ramp.dc(), x, 0, RGB(x * 100, 0, 0));
  SetStretchBltMode(dst.dc(), COLORONCOLOR);
  StretchBlt(dst.dc(), 3, 0, -3, 1, ramp.dc(), 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(dst.At(1, 0), RGB(200, 0, 0));
  EXPECT_EQ(dst.At(3, 0), RGB(0, 0, 0));
  EXPECT_EQ(dst.At(4, 0), RGB(255, 255, 255));
}

TEST(GdiRaster, DibitsRoundTripThroughEveryDepth) {
  HDC dc = CreateCompatibleDC(nullptr);
  const HDC display = GetDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(display, 3, 2);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_EQ(GetDIBits(dc, bm, 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);  // the display format
  EXPECT_EQ(info.bmiHeader.biWidth, 3);

  // Bottom-up 24-bit input: the first buffer row is the bottom row.
  std::uint8_t rgb24[2][12] = {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 0, 0, 0, 255}};
  BITMAPINFO in{};
  in.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  ASSERT_EQ(SetDIBits(dc, bm, 0, 2, rgb24, &in, DIB_RGB_COLORS), 2);
  HGDIOBJ old = SelectObject(dc, bm);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));  // bottom row
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  SelectObject(dc, old);

  for (int bits : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    std::vector<std::uint8_t> header(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bi = reinterpret_cast<BITMAPINFO*>(header.data());
    bi->bmiHeader = {sizeof(BITMAPINFOHEADER), 3, -2, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> buffer(64);
    ASSERT_EQ(GetDIBits(dc, bm, 0, 2, buffer.data(), bi, DIB_RGB_COLORS), 2);
    HBITMAP back = CreateCompatibleBitmap(display, 3, 2);
    ASSERT_EQ(SetDIBits(dc, back, 0, 2, buffer.data(), bi, DIB_RGB_COLORS), 2);
    old = SelectObject(dc, back);
    // Black and white survive every depth; the primaries all but one bit.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    if (bits >= 4) {
      EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
    }
    SelectObject(dc, old);
    DeleteObject(back);
  }
  DeleteObject(bm);
  ReleaseDC(nullptr, display);
  DeleteDC(dc);
}

}  // namespace
