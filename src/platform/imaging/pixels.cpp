/*
 * Reads, writes, colours and copies single pixels of a row at each supported depth. ReadPixel
 * yields a raw value, which WritePixel stores back at the same depth or PixelColor turns into a
 * displayable colour. Nothing here checks x against the row's width, so callers must stay inside
 * it.
 */
#include "platform/imaging/pixels.h"

#include <cstring>

namespace imaging::detail {

std::uint32_t ReadPixel(const std::uint8_t* row, int x, int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      // Pixel 10 is in byte 1 (10 >> 3), at bit 5 (7 - 2).
      return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xFu;
    case 8:
      return row[x];
    case 16: {
      const std::uint8_t* p = row + std::ptrdiff_t(x) * 2;
      return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
    }
    case 24: {
      const std::uint8_t* p = row + std::ptrdiff_t(x) * 3;
      return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    }
    default: {
      const std::uint8_t* p = row + std::ptrdiff_t(x) * 4;
      return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
             std::uint32_t(p[3]) << 24;
    }
  }
}

void WritePixel(std::uint8_t* row, int x, int bitsPerPixel, std::uint32_t value) {
  switch (bitsPerPixel) {
    case 1: {
      const int shift = 7 - (x & 7);
      std::uint8_t& b = row[x >> 3];
      // Clears just this pixel's bit before setting it, so the other seven pixels in the byte
      // survive.
      b = std::uint8_t((b & ~(1u << shift)) | ((value & 1u) << shift));
      break;
    }
    case 4: {
      const int shift = (x & 1) ? 0 : 4;
      std::uint8_t& b = row[x >> 1];
      b = std::uint8_t((b & ~(0xFu << shift)) | ((value & 0xFu) << shift));
      break;
    }
    case 8:
      row[x] = std::uint8_t(value);
      break;
    default: {
      std::uint8_t* p = row + std::ptrdiff_t(x) * (bitsPerPixel / 8);
      // Writes 2, 3 or 4 bytes, lowest first, the order in which ReadPixel joins them.
      for (int i = 0; i < bitsPerPixel / 8; ++i) p[i] = std::uint8_t(value >> (8 * i));
      break;
    }
  }
}

std::uint32_t PixelColor(std::uint32_t value, int bitsPerPixel, const win32::RGBQUAD* palette) {
  switch (bitsPerPixel) {
    case 1: case 4: case 8: {
      // The index is not checked: ReadPixel masks values to the depth, which keeps them within its
      // 2, 16 or 256 entries.
      const win32::RGBQUAD& q = palette[value];
      return std::uint32_t(q.rgbBlue) | std::uint32_t(q.rgbGreen) << 8 | std::uint32_t(q.rgbRed) << 16;
    }
    case 16: {
      // Widen each 5-bit channel so that 31 becomes 255: v * 255 / 31, done as v<<3 | v>>2.
      const auto widen = [](std::uint32_t v) { return (v << 3) | (v >> 2); };
      // Blue lands in the low byte and red in the third; the word's top bit is ignored. A channel
      // of 16 becomes 128 | 4 = 132.
      return widen(value & 31) | widen((value >> 5) & 31) << 8 | widen((value >> 10) & 31) << 16;
    }
    default:
      return value & 0xFFFFFFu;
  }
}

void CopyPixels(const std::uint8_t* src, int sx, std::uint8_t* dst, int dx, int count, int bitsPerPixel) {
  if (bitsPerPixel >= 8) {
    const std::ptrdiff_t bytes = bitsPerPixel / 8;
    // Unlike memcpy, memmove allows the two runs to overlap, as when pixels shift within one row.
    std::memmove(dst + dx * bytes, src + sx * bytes, std::size_t(count * bytes));
    return;
  }
  // Goes pixel by pixel because sx and dx may fall at different places within a byte; neighbours
  // outside the run keep their values.
  for (int i = 0; i < count; ++i) WritePixel(dst, dx + i, bitsPerPixel, ReadPixel(src, sx + i, bitsPerPixel));
}

}  // namespace imaging::detail
