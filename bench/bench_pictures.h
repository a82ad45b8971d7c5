#pragma once
// Pictures the benchmarks share.
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/docwriter.h"
#include "imagefile/kvmemory.h"

namespace kelvra::bench {

// A 24-bit picture of smooth gradients with noise, like a scanned or rendered fabric.
inline std::vector<std::uint8_t> GradientRows(int width, int height, int pitch, std::uint32_t seed) {
  std::vector<std::uint8_t> rows(std::size_t(pitch) * height);
  std::minstd_rand rng(seed);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rows.data() + std::size_t(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const int noise = int(rng() % 9) - 4;
      row[3 * x + 0] = static_cast<std::uint8_t>(std::clamp(x * 255 / width + noise, 0, 255));
      row[3 * x + 1] = static_cast<std::uint8_t>(std::clamp(y * 255 / height + noise, 0, 255));
      row[3 * x + 2] = static_cast<std::uint8_t>(std::clamp((x + y) * 255 / (width + height) - noise, 0, 255));
    }
  }
  return rows;
}

// Writes a document at `path` holding a side × side gradient picture (24 bits, stored
// compressed); its pixel rows, padded as stored.
inline std::vector<std::uint8_t> WriteGradientDocument(const std::string& path, int side, std::uint32_t seed) {
  TKelvraBitmap image;
  if (!image.Create(side, side, nullptr, 24)) std::abort();
  std::vector<std::uint8_t> rows = GradientRows(side, side, image.BytesPerLine(), seed);
  image.PutRows(rows.data(), image.BytesPerLine(), false);
  DocumentFile file;
  file.Image = &image;
  if (!WriteDocumentFile(path.c_str(), file)) std::abort();
  return rows;
}

}  // namespace kelvra::bench
