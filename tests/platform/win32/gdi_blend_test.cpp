// Glyph coverage blending on 32-bit pixels: every coverage value on every channel value
// gives Mix's result, (a*s + (255-a)*d)/255 rounded, whatever the run's length and where
// it starts (the blender takes pixels four, two and one at a time).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32/gdi/gdi_internal.h"

using namespace win32;

namespace {

std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  const std::uint32_t v = a * s + (255 - a) * d + 128;
  return (v + (v >> 8)) >> 8;
}

TEST(GdiBlend, EveryCoverageOnEveryChannelValueIsMixExactly) {
  constexpr int kW = 256 + 16, kH = 1;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, bm);
  gdi::DeviceContext& dc = *gdi::FindDC(hdc);
  auto* px = static_cast<std::uint32_t*>(bits);
  std::vector<std::uint8_t> coverage(kW);
  for (COLORREF colour : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(1, 128, 254), RGB(200, 17, 99)}) {
    for (int d = 0; d < 256; ++d) {
      // Runs of 1 to 9 pixels at shifting starts cover all 256 coverage values.
      const int length = 1 + d % 9, start = d % 7;
      for (int i = 0; i < kW; ++i) {
        px[i] = 0xAB000000u | (static_cast<std::uint32_t>(d) << 16) | (static_cast<std::uint32_t>(255 - d) << 8) |
                static_cast<std::uint32_t>((d * 7) & 255);
        coverage[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i + d) & 255);
      }
      const std::vector<std::uint32_t> before(px, px + kW);
      for (int x = start; x + length <= kW; x += length)
        gdi::BlendCoverage(dc, x, 0, length, 1, coverage.data() + x, length, colour);
      for (int i = 0; i < kW; ++i) {
        const std::uint32_t a = coverage[static_cast<std::size_t>(i)], was = before[static_cast<std::size_t>(i)];
        std::uint32_t want = was;
        if (i >= start && i < start + (kW - start) / length * length && a != 0) {
          want = (Mix(GetRValue(colour), (was >> 16) & 255, a) << 16) | (Mix(GetGValue(colour), (was >> 8) & 255, a) << 8) |
                 Mix(GetBValue(colour), was & 255, a);
        }
        ASSERT_EQ(px[i], want) << "colour " << colour << ", pixel " << i << ", coverage " << a << ", run " << length;
      }
    }
  }
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(bm);
}

}  // namespace
