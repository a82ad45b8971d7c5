#pragma once
// A stored picture's rows at their own depth, turned into the red-green-blue bytes of a
// PNG row: the colours the picture shows in the display format, as GetImageBitmap's
// bitmap holds them (palette entries at 1, 4 and 8 bits, 5-5-5 widened to 8 bits a
// channel at 16 bits, blue-green-red reordered at 24 and 32 bits).
#include <array>
#include <cstdint>

#include "imagefile/picturerows.h"

namespace kelvra::tool {

class RowConverter {
 public:
  explicit RowConverter(const StoredPictureLayout& layout);

  // One row of layout.Width pixels into 3 × Width bytes.
  void Convert(const std::uint8_t* row, std::uint8_t* rgb) const;

 private:
  int bitsPerPixel_;
  int width_;
  std::array<std::array<std::uint8_t, 3>, 256> colours_{};  // red, green, blue per value
};

}  // namespace kelvra::tool
