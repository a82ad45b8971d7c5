#pragma once
// Internal to the software GDI. A Surface is a view of a bitmap's pixels, normalised so
// that `top` is the first byte of the top row and `stride` steps one row down (negative
// for bottom-up bitmaps). Pixel values are what the bitmap stores: a palette index for
// 1/4/8 bits, packed 5-5-5 or 5-6-5 for 16 bits, 0x00RRGGBB for 24 and 32 bits.
#include <cstddef>
#include <cstdint>

#include "platform/win32/windef.h"

namespace win32::raster {

enum class PixelFormat : std::uint8_t { Index1, Index4, Index8, Rgb555, Rgb565, Bgr24, Bgrx32 };

struct Surface {
  std::uint8_t* top = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::Bgrx32;
  const RGBQUAD* palette = nullptr;  // 2, 16 or 256 entries for the indexed formats
  int paletteSize = 0;

  std::uint8_t* Row(int y) const { return top + static_cast<std::ptrdiff_t>(y) * stride; }
};

int BitsPerPixel(PixelFormat f);
bool IsIndexed(PixelFormat f);
// The bits of a pixel value that raster operations work on (1, 0xF, 0xFF, 0xFFFF,
// 0xFFFFFF): for 5-5-5 the whole 16-bit word, so an operation such as R2_NOT also sets the
// unused top bit, as in GDI; colours are read from the low 15 bits.
std::uint32_t PixelMask(PixelFormat f);

// The pixel value that stands for a colour: the nearest palette entry (squared RGB
// distance, first one on ties) for indexed formats, truncated channels for 16 bits.
// ColorToPixel answers 24- and 32-bit surfaces inline, ColorToPixelAnyFormat every format.
std::uint32_t ColorToPixelAnyFormat(const Surface& s, COLORREF c);
inline std::uint32_t ColorToPixel(const Surface& s, COLORREF c) {
  if (s.format != PixelFormat::Bgrx32 && s.format != PixelFormat::Bgr24) return ColorToPixelAnyFormat(s, c);
  return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}
// The colour a pixel value shows; 16-bit channels are widened by repeating their top bits.
COLORREF PixelToColor(const Surface& s, std::uint32_t v);

std::uint32_t ReadPixel(const Surface& s, int x, int y);
void WritePixel(const Surface& s, int x, int y, std::uint32_t v);

}  // namespace win32::raster
