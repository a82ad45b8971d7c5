#include "platform/imaging/resize.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/imaging/areaaxis.h"
#include "platform/imaging/pixels.h"
#include "platform/imaging/pixelstore.h"
#include "platform/imaging/results.h"

namespace imaging {

using detail::PixelStore;
using detail::RecordAccess;

AreaAxis::AreaAxis(int src, int dst) {
  footprints.reserve(std::size_t(dst));
  const std::int64_t S = src, D = dst;
  for (std::int64_t d = 0; d < D; ++d) {
    const std::int64_t lo = d * S, hi = (d + 1) * S;
    const std::int64_t first = lo / D, last = (hi - 1) / D;
    footprints.push_back({int(first), int(last - first + 1), weights.size()});
    for (std::int64_t s = first; s <= last; ++s) {
      const std::int64_t overlap = std::min(hi, (s + 1) * D) - std::max(lo, s * D);
      weights.push_back(double(overlap) / double(S));
    }
  }
}

namespace {

// --- Nearest ------------------------------------------------------------------------

// For each destination coordinate d of an axis of size dst, the source coordinate under
// the centre of d: floor((d + 1/2) × src / dst) = (2d + 1) × src div (2 dst). 64-bit, as
// the product reaches 2^63 for the largest sizes.
std::vector<int> NearestMap(int src, int dst) {
  std::vector<int> map(static_cast<std::size_t>(dst));
  for (int d = 0; d < dst; ++d) map[std::size_t(d)] = int((2 * std::int64_t(d) + 1) * src / (2 * std::int64_t(dst)));
  return map;
}

void ResizeNearest(const PixelStore& from, PixelStore& to) {
  const int bpp = from.BitsPerPixel();
  const std::vector<int> xs = NearestMap(from.Width(), to.Width());
  const std::vector<int> ys = NearestMap(from.Height(), to.Height());
  for (int y = 0; y < to.Height(); ++y) {
    const std::uint8_t* src = from.Row(ys[std::size_t(y)]);
    std::uint8_t* dst = to.Row(y);
    if (bpp >= 8) {
      const std::size_t bytes = std::size_t(bpp / 8);
      for (int x = 0; x < to.Width(); ++x) std::memcpy(dst + x * bytes, src + xs[std::size_t(x)] * bytes, bytes);
    } else {
      for (int x = 0; x < to.Width(); ++x) detail::WritePixel(dst, x, bpp, detail::ReadPixel(src, xs[std::size_t(x)], bpp));
    }
  }
}

// --- Area (box filter) --------------------------------------------------------------

constexpr int kChannels = 4;  // blue, green, red, reserved (unused below 32 bits)

// Splits a source row into channels in the depth's own units: 8-bit colours (palette
// entries for paletted depths), 5-bit channels for 16 bits.
void DecodeRow(const PixelStore& from, int y, std::uint8_t* out) {
  const int bpp = from.BitsPerPixel();
  const std::uint8_t* row = from.Row(y);
  if (bpp == 24 || bpp == 32) {  // already channels: copy them, fourth one 0 for 24 bits
    const int step = bpp / 8;
    for (int x = 0; x < from.Width(); ++x, out += kChannels, row += step) {
      out[0] = row[0], out[1] = row[1], out[2] = row[2], out[3] = step == 4 ? row[3] : 0;
    }
    return;
  }
  for (int x = 0; x < from.Width(); ++x, out += kChannels) {
    const std::uint32_t v = detail::ReadPixel(row, x, bpp);
    std::uint32_t c = v;
    if (bpp <= 8) c = detail::PixelColor(v, bpp, from.Palette());
    if (bpp == 16) c = (v & 31) | ((v >> 5) & 31) << 8 | ((v >> 10) & 31) << 16;
    for (int i = 0; i < kChannels; ++i) out[i] = std::uint8_t(c >> (8 * i));
  }
}

// Picks the palette entry nearest (squared distance in RGB) to a colour; the lowest index
// wins a tie. Memoised per call, since filtered pictures repeat few colours.
class PaletteMatcher {
 public:
  explicit PaletteMatcher(const PixelStore& store) : palette_(store.Palette()), size_(store.PaletteSize()) {}

  std::uint32_t Nearest(std::uint32_t bgr) {
    auto [it, fresh] = memo_.try_emplace(bgr, 0);
    if (!fresh) return it->second;
    const int b = int(bgr & 0xFF), g = int((bgr >> 8) & 0xFF), r = int((bgr >> 16) & 0xFF);
    int best = 0, bestDistance = INT32_MAX;
    for (int i = 0; i < size_; ++i) {
      const int db = b - palette_[i].rgbBlue, dg = g - palette_[i].rgbGreen, dr = r - palette_[i].rgbRed;
      const int distance = db * db + dg * dg + dr * dr;
      if (distance < bestDistance) best = i, bestDistance = distance;
    }
    return it->second = std::uint32_t(best);
  }

 private:
  const win32::RGBQUAD* palette_;
  int size_;
  std::unordered_map<std::uint32_t, std::uint32_t> memo_;
};

void EncodeRow(const double* in, PixelStore& to, int y, PaletteMatcher& matcher) {
  const int bpp = to.BitsPerPixel();
  const std::uint32_t top = bpp == 16 ? 31 : 255;
  std::uint8_t* row = to.Row(y);
  for (int x = 0; x < to.Width(); ++x, in += kChannels) {
    std::array<std::uint32_t, kChannels> c{};
    for (int i = 0; i < kChannels; ++i) c[std::size_t(i)] = std::min(top, std::uint32_t(in[i] + 0.5));
    std::uint32_t v;
    if (bpp == 16) {
      v = c[0] | c[1] << 5 | c[2] << 10;
    } else {
      v = c[0] | c[1] << 8 | c[2] << 16 | (bpp == 32 ? c[3] << 24 : 0);
      if (bpp <= 8) v = matcher.Nearest(v);
    }
    detail::WritePixel(row, x, bpp, v);
  }
}

void ResizeArea(const PixelStore& from, PixelStore& to) {
  const AreaAxis xAxis(from.Width(), to.Width());
  const AreaAxis yAxis(from.Height(), to.Height());
  const std::size_t dstValues = std::size_t(to.Width()) * kChannels;
  std::vector<std::uint8_t> decoded(std::size_t(from.Width()) * kChannels);
  std::vector<double> sum(dstValues);
  PaletteMatcher matcher(to);

  // Horizontally filtered source rows. A destination row needs a run of consecutive
  // source rows and the next one starts at or after it, so two cached rows suffice for
  // every source row to be filtered about once.
  struct Filtered {
    int y = -1;
    std::vector<double> values;
  };
  std::array<Filtered, 2> cache;
  for (Filtered& f : cache) f.values.resize(dstValues);
  const auto filtered = [&](int sy) -> const std::vector<double>& {
    for (Filtered& f : cache)
      if (f.y == sy) return f.values;
    Filtered& f = cache[0].y < cache[1].y ? cache[0] : cache[1];
    DecodeRow(from, sy, decoded.data());
    double* out = f.values.data();
    for (const Footprint& fp : xAxis.footprints) {
      double acc[kChannels] = {};
      for (int k = 0; k < fp.count; ++k) {
        const double w = xAxis.weights[fp.weights + std::size_t(k)];
        const std::uint8_t* p = &decoded[std::size_t(fp.first + k) * kChannels];
        for (int i = 0; i < kChannels; ++i) acc[i] += w * p[i];
      }
      for (int i = 0; i < kChannels; ++i) *out++ = acc[i];
    }
    f.y = sy;
    return f.values;
  };

  for (int y = 0; y < to.Height(); ++y) {
    const Footprint& fp = yAxis.footprints[std::size_t(y)];
    std::fill(sum.begin(), sum.end(), 0.0);
    for (int k = 0; k < fp.count; ++k) {
      const double w = yAxis.weights[fp.weights + std::size_t(k)];
      const std::vector<double>& row = filtered(fp.first + k);
      for (std::size_t i = 0; i < dstValues; ++i) sum[i] += w * row[i];
    }
    EncodeRow(sum.data(), to, y, matcher);
  }
}

}  // namespace

int ResizeBitmap(BitmapRecord* record, int width, int height, ResizeMode mode) {
  if (record == nullptr) return kErrorBadRecord;
  const PixelStore* from = RecordAccess::Store(*record);
  if (from == nullptr) return kErrorNotAllocated;
  if (width < 1 || height < 1) return kErrorBadSize;
  const std::int64_t pitch = DibBytesPerLine(width, from->BitsPerPixel());
  if (pitch > kMaxPixelBytes / height) return kErrorBadSize;
  if (from->IsBusy()) return kErrorBusy;
  if (width == from->Width() && height == from->Height()) return kSuccess;

  std::unique_ptr<PixelStore> to = PixelStore::Create(width, height, from->BitsPerPixel(), int(pitch), from->Palette());
  if (!to) return kErrorNoMemory;
  try {
    if (mode == ResizeMode::Nearest) {
      ResizeNearest(*from, *to);
    } else {
      ResizeArea(*from, *to);
    }
  } catch (const std::bad_alloc&) {
    return kErrorNoMemory;
  }
  RecordAccess::Replace(*record, std::move(to));
  return kSuccess;
}

}  // namespace imaging
