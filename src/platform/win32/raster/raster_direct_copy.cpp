// Direct row converters. Each writes the bytes the general path writes: 32-bit
// destinations get 0 in their unused byte, 24-bit ones drop it, and an 8-bit source's
// value per index is the one the general path's translation gives.
#include "platform/win32/raster/raster_direct_copy.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/win32/raster/parallel_bands.h"

namespace win32::raster {

namespace {

static_assert(std::endian::native == std::endian::little, "the converters read pixels as little-endian words");

std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void Store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

void Store24(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
}

// Four pixels are twelve bytes, read as three words; the rest one by one, so nothing past
// the last pixel is read.
void Bgr24ToBgrx32(const std::uint8_t* in, std::uint8_t* out, int n, const std::uint32_t*) {
  int i = 0;
  for (; i + 4 <= n; i += 4, in += 12, out += 16) {
    const std::uint32_t a = Load32(in), b = Load32(in + 4), c = Load32(in + 8);
    Store32(out, a & 0xFFFFFF);
    Store32(out + 4, (a >> 24) | ((b & 0xFFFF) << 8));
    Store32(out + 8, (b >> 16) | ((c & 0xFF) << 16));
    Store32(out + 12, c >> 8);
  }
  for (; i < n; ++i, in += 3, out += 4)
    Store32(out, in[0] | (std::uint32_t(in[1]) << 8) | (std::uint32_t(in[2]) << 16));
}

// Four pixels in, three words out; the rest byte by byte, so nothing past the last pixel
// is written.
void Bgrx32ToBgr24(const std::uint8_t* in, std::uint8_t* out, int n, const std::uint32_t*) {
  int i = 0;
  for (; i + 4 <= n; i += 4, in += 16, out += 12) {
    const std::uint32_t p0 = Load32(in) & 0xFFFFFF, p1 = Load32(in + 4) & 0xFFFFFF;
    const std::uint32_t p2 = Load32(in + 8) & 0xFFFFFF, p3 = Load32(in + 12) & 0xFFFFFF;
    Store32(out, p0 | (p1 << 24));
    Store32(out + 4, (p1 >> 8) | (p2 << 16));
    Store32(out + 8, (p2 >> 16) | (p3 << 8));
  }
  for (; i < n; ++i, in += 4, out += 3) Store24(out, Load32(in));
}

void Index8ToBgrx32(const std::uint8_t* in, std::uint8_t* out, int n, const std::uint32_t* table) {
  for (int i = 0; i < n; ++i, out += 4) Store32(out, table[in[i]]);
}

void Index8ToBgr24(const std::uint8_t* in, std::uint8_t* out, int n, const std::uint32_t* table) {
  for (int i = 0; i < n; ++i, out += 3) Store24(out, table[in[i]]);
}

}  // namespace

DirectRowCopy::DirectRowCopy(const Surface& from, const Surface& to) {
  const bool toDirect = to.format == PixelFormat::Bgrx32 || to.format == PixelFormat::Bgr24;
  if (from.format == PixelFormat::Bgr24 && to.format == PixelFormat::Bgrx32) {
    convert_ = Bgr24ToBgrx32;
  } else if (from.format == PixelFormat::Bgrx32 && to.format == PixelFormat::Bgr24) {
    convert_ = Bgrx32ToBgr24;
  } else if (from.format == PixelFormat::Index8 && toDirect) {
    // The colour each index shows, as the destination's value (0x00RRGGBB).
    for (std::uint32_t i = 0; i < table_.size(); ++i) table_[i] = ColorToPixel(to, PixelToColor(from, i)) & 0xFFFFFF;
    convert_ = to.format == PixelFormat::Bgrx32 ? Index8ToBgrx32 : Index8ToBgr24;
  }
}

void DirectRowCopy::CopyRect(const Surface& from, int sx, int sy, const Surface& to, int dx, int dy, int w,
                             int h) const {
  // Bands of about a million pixels: below that a thread costs more than it saves.
  constexpr std::size_t kBandPixels = std::size_t{1} << 20;
  const std::size_t minRows = std::max<std::size_t>(1, kBandPixels / static_cast<std::size_t>(w));
  RunInBands(static_cast<std::size_t>(h), minRows, 8, [&](std::size_t first, std::size_t last) {
    for (std::size_t r = first; r < last; ++r) {
      const int y = static_cast<int>(r);
      Copy(from, sx, sy + y, to, dx, dy + y, w);
    }
  });
}

}  // namespace win32::raster
