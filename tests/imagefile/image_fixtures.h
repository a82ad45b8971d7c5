#pragma once
// Test pictures: images of any depth filled with a reproducible pattern of valid pixels
// (unused bits and row padding zero, as a blit leaves them), and their rows as bytes.
#include <memory>
#include <random>

#include "imagefile/kvmemory.h"
#include "imagefile_fixtures.h"

namespace kelvra::test {

inline std::vector<win32::RGBQUAD> RandomPalette(std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<win32::RGBQUAD> palette(256);
  for (auto& q : palette)
    q = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), 0};
  return palette;
}

inline ByteVector Rows(const TKelvraBitmap& image) {
  ByteVector rows(std::size_t(image.BytesPerLine()) * image.Height);
  image.GetRows(rows.data(), image.BytesPerLine(), false);
  return rows;
}

inline std::unique_ptr<TKelvraBitmap> PatternImage(int width, int height, int bitsPerPixel, std::uint32_t seed) {
  auto image = std::make_unique<TKelvraBitmap>();
  const auto palette = RandomPalette(seed);
  if (!image->Create(width, height, bitsPerPixel == 8 ? palette.data() : nullptr,
                     static_cast<std::uint16_t>(bitsPerPixel)))
    return nullptr;
  const int pitch = image->BytesPerLine();
  const int used = (width * bitsPerPixel + 7) / 8;
  ByteVector rows(std::size_t(pitch) * height, 0);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rows.data() + std::size_t(y) * pitch;
    for (int i = 0; i < used; ++i) row[i] = static_cast<std::uint8_t>(rng());
    if (bitsPerPixel == 16)
      for (int x = 0; x < width; ++x) row[2 * x + 1] &= 0x7F;  // 5-5-5: the top bit is unused
    if (bitsPerPixel == 32)
      for (int x = 0; x < width; ++x) row[4 * x + 3] = 0;
    const int usedBits = width * bitsPerPixel;
    if (usedBits % 8 != 0) row[used - 1] &= static_cast<std::uint8_t>(0xFF << (8 - usedBits % 8));
  }
  image->PutRows(rows.data(), pitch, false);
  return image;
}

}  // namespace kelvra::test
