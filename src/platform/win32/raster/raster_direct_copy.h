#pragma once
// Internal to the software GDI: SRCCOPY rows between two pixel formats without going
// through pixel values. The general path reads each pixel into a value, translates it and
// writes it back (several nanoseconds a pixel); for the pairs a picture's way to the
// display takes (24 <-> 32 bits, 8-bit palette lookups into 24 or 32 bits) a direct
// converter writes exactly the same bytes at a fraction of the cost. It is chosen once
// per blit.
#include <array>
#include <cstdint>

#include "platform/win32/raster/raster_surface.h"

namespace win32::raster {

class DirectRowCopy {
 public:
  // Finds the converter from `from`'s format to `to`'s; none for other pairs (and for
  // equal formats, which the blit copies as bytes).
  DirectRowCopy(const Surface& from, const Surface& to);

  explicit operator bool() const { return convert_ != nullptr; }

  // n pixels of row sy from column sx to row dy at column dx. Preconditions: a converter
  // was found, both ranges lie in their surfaces, the surfaces are those given above.
  void Copy(const Surface& from, int sx, int sy, const Surface& to, int dx, int dy, int n) const {
    convert_(from.Row(sy) + Offset(from, sx), to.Row(dy) + Offset(to, dx), n, table_.data());
  }

  // w × h pixels from (sx, sy) to (dx, dy), rows top first; large rectangles are split
  // into bands of rows converted on a few threads. Preconditions as for Copy.
  void CopyRect(const Surface& from, int sx, int sy, const Surface& to, int dx, int dy, int w, int h) const;

 private:
  using Converter = void (*)(const std::uint8_t* in, std::uint8_t* out, int n, const std::uint32_t* table);

  static std::ptrdiff_t Offset(const Surface& s, int x) {
    return static_cast<std::ptrdiff_t>(x) * (BitsPerPixel(s.format) / 8);
  }

  Converter convert_ = nullptr;
  std::array<std::uint32_t, 256> table_{};  // 8-bit sources: the destination value per index
};

}  // namespace win32::raster
