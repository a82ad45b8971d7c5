// The text code's entries: blending glyph coverage in a colour, and opaque fills.
#include <algorithm>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/win32/gdi/gdi_internal.h"
#include "platform/win32/raster/raster_spans.h"

namespace win32::gdi {
namespace {

using raster::PixelFormat;
using raster::Surface;

// (a*s + (255-a)*d) / 255, rounded, exact for a = 0 and 255.
inline std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  std::uint32_t v = a * s + (255 - a) * d + 128;
  return (v + (v >> 8)) >> 8;
}

// Mix on a whole 0x??RRGGBB pixel, red and blue side by side in two 16-bit lanes (no lane
// passes 255 x 255 + 255), then green; the top byte comes out 0. srcRedBlue is the
// colour's 0x00RR00BB.
inline std::uint32_t MixPixel(std::uint32_t srcRedBlue, std::uint32_t srcGreen, std::uint32_t d, std::uint32_t a) {
  const std::uint32_t rest = 255 - a;
  std::uint32_t rb = srcRedBlue * a + (d & 0x00FF00FFu) * rest + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t g = srcGreen * a + ((d >> 8) & 0xFFu) * rest + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return rb | (g << 8);
}

#if defined(__SSE2__)
// Four pixels at once: each channel in a 16-bit lane, where Mix's sums stay below 2^16
// (a*s + (255-a)*d <= 255*255), so every step is Mix's own integer arithmetic.
inline __m128i MixFour(__m128i dst, __m128i coverage, __m128i colour16) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  auto mix = [&](__m128i d, __m128i a) {
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(colour16, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
    v = _mm_add_epi16(v, half);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  const __m128i low = mix(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(coverage, zero));
  const __m128i high = mix(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(coverage, zero));
  return _mm_packus_epi16(low, high);
}
#endif

// Blends coverage into 32-bit pixels in one colour, set up once per call. Pixels without
// coverage keep all four bytes; the others get the blend and a top byte of 0.
class Blend32 {
 public:
  explicit Blend32(COLORREF colour)
      : green_(GetGValue(colour)), redBlue_((std::uint32_t{GetRValue(colour)} << 16) | GetBValue(colour)) {
#if defined(__SSE2__)
    const auto r = static_cast<short>(GetRValue(colour)), g = static_cast<short>(GetGValue(colour)),
               b = static_cast<short>(GetBValue(colour));
    colour16_ = _mm_set_epi16(0, r, g, b, 0, r, g, b);
#endif
  }

  void Row(std::uint32_t* p, const std::uint8_t* cov, int n) const {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
      std::uint32_t four;
      std::memcpy(&four, cov + i, sizeof four);
      if (four == 0) continue;
      const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), Blend(dst, four));
    }
    if (i + 2 <= n) {
      std::uint16_t two;
      std::memcpy(&two, cov + i, sizeof two);
      if (two != 0) {
        const __m128i dst = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + i), Blend(dst, two));
      }
      i += 2;
    }
#endif
    for (; i < n; ++i) {
      const std::uint32_t a = cov[i];
      if (a != 0) p[i] = MixPixel(redBlue_, green_, p[i], a);
    }
  }

 private:
#if defined(__SSE2__)
  // Up to four pixels whose coverage bytes are packed in `coverage`.
  __m128i Blend(__m128i dst, std::uint32_t coverage) const {
    // Each pixel's coverage in all four of its bytes.
    __m128i a = _mm_cvtsi32_si128(static_cast<int>(coverage));
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);
    const __m128i mixed = _mm_and_si128(MixFour(dst, a, colour16_), _mm_set1_epi32(0x00FFFFFF));
    const __m128i keep = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    return _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, mixed));
  }
  __m128i colour16_;
#endif
  std::uint32_t green_;
  std::uint32_t redBlue_;
};

// Blends n coverage values into row y from x of a surface of another depth; cov[i]
// belongs to pixel x+i.
void BlendRow(const Surface& surface, int y, int x, int n, const std::uint8_t* cov, COLORREF colour,
              std::uint32_t solidPixel) {
  std::uint32_t r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  std::uint8_t* row = surface.Row(y);
  if (surface.format == PixelFormat::Bgr24) {
    std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 3;
    for (int i = 0; i < n; ++i, p += 3) {
      std::uint32_t a = cov[i];
      if (a == 0) continue;
      p[0] = static_cast<std::uint8_t>(Mix(b, p[0], a));
      p[1] = static_cast<std::uint8_t>(Mix(g, p[1], a));
      p[2] = static_cast<std::uint8_t>(Mix(r, p[2], a));
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    std::uint32_t a = cov[i];
    if (a == 0) continue;
    if (a == 255) {
      raster::WritePixel(surface, x + i, y, solidPixel);
      continue;
    }
    COLORREF d = raster::PixelToColor(surface, raster::ReadPixel(surface, x + i, y));
    COLORREF m = RGB(static_cast<BYTE>(Mix(r, GetRValue(d), a)), static_cast<BYTE>(Mix(g, GetGValue(d), a)),
                     static_cast<BYTE>(Mix(b, GetBValue(d), a)));
    raster::WritePixel(surface, x + i, y, raster::ColorToPixel(surface, m));
  }
}

}  // namespace

void BlendCoverage(DeviceContext& dc, int x, int y, int w, int h, const std::uint8_t* coverage, int coveragePitch,
                   COLORREF colour, const RECT* extraClip) {
  if (w <= 0 || h <= 0 || !coverage) return;
  POINT d = dc.ToDevice(x, y);
  RECT box{d.x, d.y, d.x + w, d.y + h};
  if (extraClip) {
    box.left = std::max(box.left, extraClip->left);
    box.top = std::max(box.top, extraClip->top);
    box.right = std::min(box.right, extraClip->right);
    box.bottom = std::min(box.bottom, extraClip->bottom);
  }
  const Surface& surface = dc.Surface();
  colour &= 0xFFFFFF;
  std::uint32_t solid = raster::ColorToPixel(surface, colour);
  std::optional<Blend32> blend32;
  if (surface.format == PixelFormat::Bgrx32) blend32.emplace(colour);
  for (const RECT& c : dc.DeviceClip()) {
    int l = std::max(box.left, c.left), t = std::max(box.top, c.top);
    int r = std::min(box.right, c.right), b = std::min(box.bottom, c.bottom);
    if (l >= r || t >= b) continue;
    for (int yy = t; yy < b; ++yy) {
      const std::uint8_t* cov = coverage + static_cast<std::ptrdiff_t>(yy - d.y) * coveragePitch + (l - d.x);
      if (blend32) {
        blend32->Row(reinterpret_cast<std::uint32_t*>(surface.Row(yy)) + l, cov, r - l);
      } else {
        BlendRow(surface, yy, l, r - l, cov, colour, solid);
      }
    }
  }
}

void FillSolidRect(DeviceContext& dc, const RECT& device, COLORREF colour) {
  const Surface& surface = dc.Surface();
  raster::SpanSink sink(surface, dc.DeviceClip(), raster::CopyMasks(raster::ColorToPixel(surface, colour & 0xFFFFFF)));
  sink.Fill(device);
}

}  // namespace win32::gdi
