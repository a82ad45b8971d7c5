// Row reads and writes per format, and pixel translation between formats.
#include "platform/win32/raster/raster_rows.h"

#include <cstring>

namespace win32::raster {

// Both 24-bit and 32-bit pixels come out as 0x00RRGGBB, the unused byte masked off, which is what
// lets PixelTranslator treat the two as identical. Formats without a case of their own go pixel by
// pixel through ReadPixel.
void ReadRow(const Surface& s, int x, int y, int n, std::uint32_t* out) {
  const std::uint8_t* row = s.Row(y);
  switch (s.format) {
    case PixelFormat::Bgrx32: {
      const std::uint8_t* p = row + 4 * static_cast<std::ptrdiff_t>(x);
      for (int i = 0; i < n; ++i, p += 4) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        out[i] = v & 0xFFFFFF;
      }
      return;
    }
    case PixelFormat::Bgr24: {
      const std::uint8_t* p = row + 3 * static_cast<std::ptrdiff_t>(x);
      for (int i = 0; i < n; ++i, p += 3) out[i] = p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
      return;
    }
    case PixelFormat::Index8:
      for (int i = 0; i < n; ++i) out[i] = row[x + i];
      return;
    default:
      for (int i = 0; i < n; ++i) out[i] = ReadPixel(s, x + i, y);
      return;
  }
}

void WriteRow(const Surface& s, int x, int y, int n, const std::uint32_t* in) {
  std::uint8_t* row = s.Row(y);
  switch (s.format) {
    case PixelFormat::Bgrx32: {
      std::uint8_t* p = row + 4 * static_cast<std::ptrdiff_t>(x);
      for (int i = 0; i < n; ++i, p += 4) {
        // The unused byte is stored as 0, whatever the value or the destination held there.
        std::uint32_t v = in[i] & 0xFFFFFF;
        std::memcpy(p, &v, 4);
      }
      return;
    }
    case PixelFormat::Bgr24: {
      std::uint8_t* p = row + 3 * static_cast<std::ptrdiff_t>(x);
      for (int i = 0; i < n; ++i, p += 3) {
        p[0] = static_cast<std::uint8_t>(in[i]);
        p[1] = static_cast<std::uint8_t>(in[i] >> 8);
        p[2] = static_cast<std::uint8_t>(in[i] >> 16);
      }
      return;
    }
    case PixelFormat::Index8:
      for (int i = 0; i < n; ++i) row[x + i] = static_cast<std::uint8_t>(in[i]);
      return;
    default:
      for (int i = 0; i < n; ++i) WritePixel(s, x + i, y, in[i]);
      return;
  }
}

namespace {

// Compares only the three colour channels, and equal colours must sit at equal indices; the same
// colours in another order do not match.
bool SamePalette(const Surface& a, const Surface& b) {
  if (a.paletteSize != b.paletteSize) return false;
  for (int i = 0; i < a.paletteSize; ++i) {
    const RGBQUAD &p = a.palette[i], &q = b.palette[i];
    if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue) return false;
  }
  return true;
}

bool IsDirect24(PixelFormat f) { return f == PixelFormat::Bgr24 || f == PixelFormat::Bgrx32; }

}  // namespace

// Keeps references, so both surfaces must outlive the translator. An indexed source is translated
// in full here, so later palette changes are not seen.
PixelTranslator::PixelTranslator(const Surface& from, const Surface& to) : from_(from), to_(to) {
  if (from.format == to.format && (!IsIndexed(from.format) || SamePalette(from, to))) {
    identity_ = true;
  } else if (IsDirect24(from.format) && IsDirect24(to.format)) {
    identity_ = true;
  } else if (IsIndexed(from.format)) {
    table_.resize(static_cast<std::size_t>(1) << BitsPerPixel(from.format));
    for (std::size_t i = 0; i < table_.size(); ++i)
      table_[i] = ColorToPixel(to, PixelToColor(from, static_cast<std::uint32_t>(i)));
  } else if (IsIndexed(to.format)) {
    cache_.resize(4096);
  }
}

std::uint32_t PixelTranslator::Translate(std::uint32_t v) {
  if (identity_) return v;
  // The table size is a power of two, so the mask keeps any value inside it.
  if (!table_.empty()) return table_[v & (table_.size() - 1)];
  COLORREF c = PixelToColor(from_, v);
  if (cache_.empty()) return ColorToPixel(to_, c);
  // Folds the upper colour bits into a 12-bit slot: 0x123456 gives 0x456 ^ 0x123 ^ 0x001 = 0x574.
  CacheEntry& e = cache_[(c ^ (c >> 12) ^ (c >> 20)) & 4095];
  // The full colour is compared, so two colours sharing a slot evict each other but never get each
  // other's value. The initial 0xFFFFFFFF matches no colour whose top byte is 0, so a fresh entry
  // misses.
  if (e.colour != c) {
    e.colour = c;
    e.value = ColorToPixel(to_, c);
  }
  return e.value;
}

void PixelTranslator::Translate(std::uint32_t* values, int n) {
  if (identity_) return;
  for (int i = 0; i < n; ++i) values[i] = Translate(values[i]);
}

}  // namespace win32::raster
