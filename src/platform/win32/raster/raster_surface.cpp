// Pixel values and colours for each bitmap format.
#include "platform/win32/raster/raster_surface.h"

#include <cstring>

namespace win32::raster {

int BitsPerPixel(PixelFormat f) {
  switch (f) {
    case PixelFormat::Index1: return 1;
    case PixelFormat::Index4: return 4;
    case PixelFormat::Index8: return 8;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: return 16;
    case PixelFormat::Bgr24: return 24;
    case PixelFormat::Bgrx32: return 32;
  }
  // Each enumerator returns inside the switch, so this is reached only by a value outside the
  // enum.
  return 32;
}

bool IsIndexed(PixelFormat f) {
  return f == PixelFormat::Index1 || f == PixelFormat::Index4 || f == PixelFormat::Index8;
}

std::uint32_t PixelMask(PixelFormat f) {
  switch (f) {
    case PixelFormat::Index1: return 0x1;
    case PixelFormat::Index4: return 0xF;
    case PixelFormat::Index8: return 0xFF;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: return 0xFFFF;
    // Bgrx32 shares the 24-bit mask: its fourth byte is no part of the pixel value, which matches
    // ReadPixel dropping it.
    case PixelFormat::Bgr24:
    case PixelFormat::Bgrx32: return 0xFFFFFF;
  }
  return 0xFFFFFF;
}

namespace {

// Linear scan of the palette. With a paletteSize of 0 the loop does not run and the answer is
// index 0, which PixelToColor then shows as black.
std::uint32_t NearestIndex(const Surface& s, COLORREF c) {
  int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  std::uint32_t best = 0;
  // Starts above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry
  // examined replaces it.
  int bestDistance = 1 << 30;
  for (int i = 0; i < s.paletteSize; ++i) {
    const RGBQUAD& q = s.palette[i];
    int dr = q.rgbRed - r, dg = q.rgbGreen - g, db = q.rgbBlue - b;
    int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<std::uint32_t>(i);
      // No later entry can beat an exact match, and an equal one must not replace it, so stopping
      // here leaves the result unchanged.
      if (d == 0) break;
    }
  }
  return best;
}

}  // namespace

// A COLORREF has red in its low byte while packed pixels have red at the top, so the channels
// change places. RGB(255, 128, 0) gives 31, 16, 0 and 0x7E00 in 5-5-5; 31, 32, 0 and 0xFC00 in
// 5-6-5; and 0xFF8000 in 24 or 32 bits.
std::uint32_t ColorToPixelAnyFormat(const Surface& s, COLORREF c) {
  std::uint32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  switch (s.format) {
    case PixelFormat::Index1:
    case PixelFormat::Index4:
    case PixelFormat::Index8: return NearestIndex(s, c);
    case PixelFormat::Rgb555: return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case PixelFormat::Rgb565: return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case PixelFormat::Bgr24:
    case PixelFormat::Bgrx32: return (r << 16) | (g << 8) | b;
  }
  return 0;
}

COLORREF PixelToColor(const Surface& s, std::uint32_t v) {
  switch (s.format) {
    case PixelFormat::Index1:
    case PixelFormat::Index4:
    case PixelFormat::Index8: {
      // An index past the palette shows as black instead of reading beyond the array.
      if (v >= static_cast<std::uint32_t>(s.paletteSize)) return RGB(0, 0, 0);
      const RGBQUAD& q = s.palette[v];
      return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    case PixelFormat::Rgb555: {
      std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      // A full channel must come out as 255 and not 248: 31 gives 248 | 7 = 255, and 16 gives 128
      // | 4 = 132. Shifting 132 right by 3 gives 16 again, so a colour read here converts back to
      // the same channel value.
      return RGB(static_cast<BYTE>((r << 3) | (r >> 2)), static_cast<BYTE>((g << 3) | (g >> 2)),
                 static_cast<BYTE>((b << 3) | (b >> 2)));
    }
    case PixelFormat::Rgb565: {
      std::uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
      // Green has six bits, so it is widened by two: 63 gives 252 | 3 = 255, and 32 gives 128 | 2
      // = 130.
      return RGB(static_cast<BYTE>((r << 3) | (r >> 2)), static_cast<BYTE>((g << 2) | (g >> 4)),
                 static_cast<BYTE>((b << 3) | (b >> 2)));
    }
    case PixelFormat::Bgr24:
    case PixelFormat::Bgrx32:
      return RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
  }
  return 0;
}

// Does no bounds check: x and y must lie inside the surface.
std::uint32_t ReadPixel(const Surface& s, int x, int y) {
  const std::uint8_t* row = s.Row(y);
  switch (s.format) {
    // The leftmost pixel is the byte's high bit. For x = 10 this takes byte 1 and shifts by 7 - 2
    // = 5.
    case PixelFormat::Index1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case PixelFormat::Index4: return (x & 1) ? (row[x >> 1] & 0xF) : (row[x >> 1] >> 4);
    case PixelFormat::Index8: return row[x];
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: {
      std::uint16_t v;
      // Copied rather than read through a cast pointer, so the row needs no particular alignment.
      std::memcpy(&v, row + 2 * x, 2);
      return v;
    }
    case PixelFormat::Bgr24: {
      const std::uint8_t* p = row + 3 * x;
      return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
    }
    case PixelFormat::Bgrx32: {
      std::uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v & 0xFFFFFF;
    }
  }
  return 0;
}

// Stores v in the layout ReadPixel reads, with the same demand that x and y are inside the
// surface. Bits of v that the format has no room for are dropped.
void WritePixel(const Surface& s, int x, int y, std::uint32_t v) {
  std::uint8_t* row = s.Row(y);
  switch (s.format) {
    case PixelFormat::Index1: {
      std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
      // Eight pixels share the byte, so just the one bit is set or cleared and its neighbours
      // stay.
      row[x >> 3] = static_cast<std::uint8_t>((v & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
      return;
    }
    case PixelFormat::Index4: {
      std::uint8_t& b = row[x >> 1];
      // Even x is the high nibble. The cast trims v << 4 to a byte, so v = 0x1A stores 0xA there
      // and leaves the odd neighbour alone.
      b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (v & 0xF)) : static_cast<std::uint8_t>((b & 0x0F) | (v << 4));
      return;
    }
    case PixelFormat::Index8: row[x] = static_cast<std::uint8_t>(v); return;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: {
      auto w = static_cast<std::uint16_t>(v);
      std::memcpy(row + 2 * x, &w, 2);
      return;
    }
    case PixelFormat::Bgr24: {
      std::uint8_t* p = row + 3 * x;
      p[0] = static_cast<std::uint8_t>(v);
      p[1] = static_cast<std::uint8_t>(v >> 8);
      p[2] = static_cast<std::uint8_t>(v >> 16);
      return;
    }
    case PixelFormat::Bgrx32: {
      // The fourth byte is written as zero, whatever it held before.
      std::uint32_t w = v & 0xFFFFFF;
      std::memcpy(row + 4 * x, &w, 4);
      return;
    }
  }
}

}  // namespace win32::raster
