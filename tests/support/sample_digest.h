#pragma once
// The pixels of the sample document's picture (host/samples.h, 640 x 480) as every build
// must return them from GetImageBitmap: an FNV-1a digest over the rows top to bottom,
// blue, green, red per pixel. Shared by the Linux test and the Windows host program.
#include <cstddef>
#include <cstdint>

namespace kelvra::sample {

inline constexpr int kSampleWidth = 640;
inline constexpr int kSampleHeight = 480;
inline constexpr std::uint64_t kSamplePixelDigest = 8229186816001495157ull;

// rows: top-down 32-bit BGRX pixels, width * height of them.
inline std::uint64_t PixelDigest(const unsigned char* rows, int width, int height) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
    for (int c = 0; c < 3; ++c) {
      h ^= rows[4 * i + static_cast<std::size_t>(c)];
      h *= 1099511628211ull;
    }
  }
  return h;
}

}  // namespace kelvra::sample
