/*
 * Turns one stored row into RGB bytes, choosing the unpacking by bit depth. The constructor copies
 * the palette once into RGB order, so indexed rows need only a lookup and a three-byte copy per
 * pixel.
 */
#include "rowconvert.h"

#include <cstring>

namespace kelvra::tool {

namespace {

// 5 bits to 8 by repeating the top bits, as the display conversion widens them.
std::uint8_t Widen5(std::uint32_t v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); }

}  // namespace

RowConverter::RowConverter(const StoredPictureLayout& layout)
    : bitsPerPixel_(layout.BitsPerPixel), width_(layout.Width) {
  // All 256 entries are filled whatever the depth, so an 8-bit index cannot run past the table.
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const win32::RGBQUAD& q = layout.Palette[i];
    colours_[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue};
  }
}

void RowConverter::Convert(const std::uint8_t* row, std::uint8_t* rgb) const {
  const int n = width_;
  switch (bitsPerPixel_) {
    case 1:
      // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
      for (int x = 0; x < n; ++x, rgb += 3) std::memcpy(rgb, colours_[(row[x >> 3] >> (7 - (x & 7))) & 1].data(), 3);
      return;
    case 4:
      // Even pixels sit in the high four bits, odd ones in the low four.
      for (int x = 0; x < n; ++x, rgb += 3)
        std::memcpy(rgb, colours_[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15].data(), 3);
      return;
    case 8:
      for (int x = 0; x < n; ++x, rgb += 3) std::memcpy(rgb, colours_[row[x]].data(), 3);
      return;
    case 16:
      for (int x = 0; x < n; ++x, rgb += 3) {
        // Low byte first; bit 15 is ignored.
        const std::uint32_t v = row[2 * x] | (std::uint32_t(row[2 * x + 1]) << 8);
        rgb[0] = Widen5((v >> 10) & 31);
        rgb[1] = Widen5((v >> 5) & 31);
        rgb[2] = Widen5(v & 31);
      }
      return;
    default: {
      const int step = bitsPerPixel_ / 8;  // 24 or 32: blue, green, red (, unused)
      for (int x = 0; x < n; ++x, rgb += 3, row += step) {
        rgb[0] = row[2];
        rgb[1] = row[1];
        rgb[2] = row[0];
      }
      return;
    }
  }
}

}  // namespace kelvra::tool
