// The direct row converters against the general path (read values, translate, write),
// byte for byte over whole buffers, so a converter that writes a wrong byte, touches
// padding or reads past its row shows.
#include "platform/win32/raster/raster_direct_copy.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/win32/raster/raster_rows.h"

using namespace win32;
using namespace win32::raster;

namespace {

// Pixels of one surface in an owned buffer filled with noise (padding and unused bytes
// included), rows top-down or bottom-up.
struct Buffer {
  Buffer(PixelFormat format, int width, int height, bool bottomUp, std::uint32_t seed,
         const std::vector<RGBQUAD>* palette) {
    // Rows round up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 * 4 =
    // 16 bytes, so one padding byte follows the 15 used.
    const int pitch = (width * BitsPerPixel(format) + 31) / 32 * 4;
    bytes.resize(std::size_t(pitch) * height);
    std::mt19937 rng(seed);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    surface.stride = bottomUp ? -pitch : pitch;
    // Bottom-up, row 0 is the last row in memory and the negative stride steps back from it: with
    // 3 rows of 16 bytes, row 0 starts at offset 32 and row 2 at offset 0.
    surface.top = bottomUp ? bytes.data() + std::size_t(pitch) * (height - 1) : bytes.data();
    surface.width = width;
    surface.height = height;
    surface.format = format;
    // The surface only borrows the palette, so the vector must outlive this buffer.
    if (palette) {
      surface.palette = palette->data();
      surface.paletteSize = int(palette->size());
    }
  }
  std::vector<std::uint8_t> bytes;
  // Points into `bytes`, so a copied Buffer would still refer to the pixels of the one it was
  // copied from.
  Surface surface;
};

// The fixed seed gives every call the same colours. The reserved fourth byte is noise too, so a
// converter that treats it differently from the general path shows up.
std::vector<RGBQUAD> NoisyPalette() {
  std::vector<RGBQUAD> p(256);
  std::mt19937 rng(7);
  for (auto& q : p) q = RGBQUAD{BYTE(rng()), BYTE(rng()), BYTE(rng()), BYTE(rng())};
  return p;
}

struct Pair {
  PixelFormat from, to;
};

TEST(RasterDirectCopy, WritesExactlyWhatTheGeneralPathWrites) {
  const std::vector<RGBQUAD> palette = NoisyPalette();
  const Pair pairs[] = {{PixelFormat::Bgr24, PixelFormat::Bgrx32},
                        {PixelFormat::Bgrx32, PixelFormat::Bgr24},
                        {PixelFormat::Index8, PixelFormat::Bgrx32},
                        {PixelFormat::Index8, PixelFormat::Bgr24}};
  // At 24 bits and sx 0, source widths 1, 2, 3 and 4 leave 1, 2, 3 and 0 padding bytes per row.
  const int widths[] = {1, 2, 3, 4, 5, 7, 8, 13, 33};
  const int height = 3;
  for (const Pair& pair : pairs) {
    for (int w : widths) {
      for (int sx : {0, 1, 3}) {
        for (int dx : {0, 2}) {
          for (bool bottomUp : {false, true}) {
            SCOPED_TRACE(testing::Message() << "from " << BitsPerPixel(pair.from) << " to " << BitsPerPixel(pair.to)
                                            << ", width " << w << ", sx " << sx << ", dx " << dx
                                            << (bottomUp ? ", bottom-up" : ""));
            const bool indexed = pair.from == PixelFormat::Index8;
            // The source ends exactly at the last pixel copied, while the destinations keep dx
            // columns before the copy and one after it. Their row order is the opposite of the
            // source's, so each case also flips the rows.
            Buffer src(pair.from, sx + w, height, bottomUp, 1, indexed ? &palette : nullptr);
            Buffer general(pair.to, dx + w + 1, height, !bottomUp, 2, nullptr);
            // Same shape and seed as `general`: both start with identical noise, so a byte that
            // only one path touches breaks the final comparison.
            Buffer direct(pair.to, dx + w + 1, height, !bottomUp, 2, nullptr);

            PixelTranslator translate(src.surface, general.surface);
            std::vector<std::uint32_t> values(static_cast<std::size_t>(w));
            for (int y = 0; y < height; ++y) {
              ReadRow(src.surface, sx, y, w, values.data());
              translate.Translate(values.data(), w);
              WriteRow(general.surface, dx, y, w, values.data());
            }

            const DirectRowCopy copy(src.surface, direct.surface);
            ASSERT_TRUE(copy);
            for (int y = 0; y < height; ++y) copy.Copy(src.surface, sx, y, direct.surface, dx, y, w);
            EXPECT_EQ(direct.bytes, general.bytes);
          }
        }
      }
    }
  }
}

// A rectangle large enough to be split into bands of rows converted on several threads
// gives what converting it row by row gives: no band is skipped, doubled or shifted.
TEST(RasterDirectCopy, LargeRectanglesInBandsMatchRowByRow) {
  // The offsets (1, 2) in the source and (3, 1) in the destination use up the extra columns and
  // rows exactly, so the rectangle ends at the last row and column of both. The three columns to
  // its left and the row above must keep their noise.
  const int w = 1501, h = 2001;
  Buffer src(PixelFormat::Bgr24, w + 1, h + 2, false, 1, nullptr);
  Buffer rows(PixelFormat::Bgrx32, w + 3, h + 1, false, 2, nullptr);
  Buffer bands(PixelFormat::Bgrx32, w + 3, h + 1, false, 2, nullptr);
  // One converter serves both destinations, since `bands` has the same format and shape as `rows`.
  const DirectRowCopy copy(src.surface, rows.surface);
  ASSERT_TRUE(copy);
  for (int y = 0; y < h; ++y) copy.Copy(src.surface, 1, 2 + y, rows.surface, 3, 1 + y, w);
  copy.CopyRect(src.surface, 1, 2, bands.surface, 3, 1, w, h);
  EXPECT_EQ(bands.bytes, rows.bytes);
}

TEST(RasterDirectCopy, OtherPairsHaveNoConverter) {
  const std::vector<RGBQUAD> palette = NoisyPalette();
  // Equal formats are refused as well, even Index8 to Index8 with one shared palette.
  const Pair pairs[] = {{PixelFormat::Bgrx32, PixelFormat::Bgrx32}, {PixelFormat::Bgr24, PixelFormat::Bgr24},
                        {PixelFormat::Bgr24, PixelFormat::Index8},  {PixelFormat::Rgb555, PixelFormat::Bgrx32},
                        {PixelFormat::Index4, PixelFormat::Bgrx32}, {PixelFormat::Index8, PixelFormat::Index8}};
  for (const Pair& pair : pairs) {
    Buffer src(pair.from, 4, 1, false, 1, &palette);
    Buffer dst(pair.to, 4, 1, false, 2, &palette);
    EXPECT_FALSE(DirectRowCopy(src.surface, dst.surface))
        << BitsPerPixel(pair.from) << " to " << BitsPerPixel(pair.to);
  }
}

}  // namespace
