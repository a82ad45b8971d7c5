#pragma once
// Internal to the imaging toolkit: one pixel of a device-independent row as a number.
// Depths 1 and 4 pack the leftmost pixel into the high bits of a byte; 16-bit pixels are
// little-endian 5-5-5 words; 24- and 32-bit pixels are blue, green, red (, reserved)
// bytes, read as the little-endian number 0x(XX)RRGGBB.
#include <cstdint>

#include "platform/win32/windef.h"

namespace imaging::detail {

std::uint32_t ReadPixel(const std::uint8_t* row, int x, int bitsPerPixel);
void WritePixel(std::uint8_t* row, int x, int bitsPerPixel, std::uint32_t value);

// The colour a pixel value shows, as 0x00RRGGBB: the palette entry for depths up to 8,
// the 5-5-5 channels widened to 8 bits for 16, the value without its reserved byte for 32.
std::uint32_t PixelColor(std::uint32_t value, int bitsPerPixel, const win32::RGBQUAD* palette);

// Copies `count` pixels starting at source pixel sx to destination pixel dx (rows of
// the same depth), bit-exact also where sub-byte pixels do not start on a byte.
void CopyPixels(const std::uint8_t* src, int sx, std::uint8_t* dst, int dx, int count, int bitsPerPixel);

}  // namespace imaging::detail
