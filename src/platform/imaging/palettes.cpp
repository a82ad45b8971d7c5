/*
 * Writes the default colours for a palette depth into the caller's array, which must have room for
 * 2, 16 or 256 entries at 1, 4 or 8 bits. At other depths the array is left untouched.
 */
#include "platform/imaging/palettes.h"

namespace imaging::detail {

namespace {

// Takes red first but stores blue first: Bgr(255, 0, 0) becomes {0, 0, 255, 0}.
constexpr win32::RGBQUAD Bgr(win32::BYTE r, win32::BYTE g, win32::BYTE b) { return {b, g, r, 0}; }

// The sixteen colours of a classic 4-bit display, in their usual index order.
constexpr win32::RGBQUAD kClassic16[16] = {
    Bgr(0, 0, 0),       Bgr(128, 0, 0),   Bgr(0, 128, 0),   Bgr(128, 128, 0),
    Bgr(0, 0, 128),     Bgr(128, 0, 128), Bgr(0, 128, 128), Bgr(192, 192, 192),
    Bgr(128, 128, 128), Bgr(255, 0, 0),   Bgr(0, 255, 0),   Bgr(255, 255, 0),
    Bgr(0, 0, 255),     Bgr(255, 0, 255), Bgr(0, 255, 255), Bgr(255, 255, 255),
};

}  // namespace

void FillDefaultPalette(int bitsPerPixel, win32::RGBQUAD* colors) {
  switch (bitsPerPixel) {
    case 1:
      colors[0] = Bgr(0, 0, 0);
      colors[1] = Bgr(255, 255, 255);
      break;
    case 4:
      for (int i = 0; i < 16; ++i) colors[i] = kClassic16[i];
      break;
    case 8:
      // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
      for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<win32::BYTE>(i);
        colors[i] = Bgr(v, v, v);
      }
      break;
    default:
      break;
  }
}

}  // namespace imaging::detail
