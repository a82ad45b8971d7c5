// FillRect: sets the bytes of a rectangle in a bitmap's scan lines. x counts bytes of the
// row, so the rectangle addresses pixels only in 8-bit bitmaps; the rectangle is clipped
// to the rows of the image and to the bytes of each row that hold pixels.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/vcl/bitmap.h"
#include "utils/kvutils.h"

namespace kelvra {

namespace {

int BitsPerPixel(vcl::TPixelFormat format) {
  switch (format) {
    case vcl::pf1bit: return 1;
    case vcl::pf4bit: return 4;
    case vcl::pf8bit: return 8;
    case vcl::pf15bit:
    case vcl::pf16bit: return 16;
    case vcl::pf24bit: return 24;
    case vcl::pfDevice:
    case vcl::pf32bit: return 32;
  }
  return 32;
}

}  // namespace

void FillRect(vcl::TBitmap* bitmap, const vcl::TRect& rect, std::uint8_t value) {
  if (!bitmap || bitmap->Empty()) return;
  const std::int64_t rowBytes = (std::int64_t(bitmap->Width()) * BitsPerPixel(bitmap->PixelFormat()) + 7) / 8;
  const std::int64_t x0 = std::max<std::int64_t>(std::min(rect.left, rect.right), 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::max(rect.left, rect.right), rowBytes);
  const int y0 = std::max(std::min(rect.top, rect.bottom), 0);
  const int y1 = std::min(std::max(rect.top, rect.bottom), bitmap->Height());
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
    std::memset(row + x0, value, static_cast<std::size_t>(x1 - x0));
  }
}

}  // namespace kelvra
