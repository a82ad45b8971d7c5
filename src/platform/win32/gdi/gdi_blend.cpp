// The text code's entries: blending glyph coverage in a colour, and opaque fills.
#include <algorithm>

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

// Blends n coverage values into row y from x; cov[i] belongs to pixel x+i.
void BlendRow(const Surface& surface, int y, int x, int n, const std::uint8_t* cov, COLORREF colour,
              std::uint32_t solidPixel) {
  std::uint32_t r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  std::uint8_t* row = surface.Row(y);
  if (surface.format == PixelFormat::Bgrx32) {
    // Pixels without coverage keep all four bytes; the others get the blend and a top
    // byte of 0.
    auto* p = reinterpret_cast<std::uint32_t*>(row) + x;
    const std::uint32_t redBlue = (r << 16) | b;
    for (int i = 0; i < n; ++i) {
      const std::uint32_t a = cov[i];
      const std::uint32_t d = p[i];
      p[i] = a == 0 ? d : MixPixel(redBlue, g, d, a);
    }
    return;
  }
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
  for (const RECT& c : dc.DeviceClip()) {
    int l = std::max(box.left, c.left), t = std::max(box.top, c.top);
    int r = std::min(box.right, c.right), b = std::min(box.bottom, c.bottom);
    if (l >= r || t >= b) continue;
    for (int yy = t; yy < b; ++yy) {
      const std::uint8_t* cov = coverage + static_cast<std::ptrdiff_t>(yy - d.y) * coveragePitch + (l - d.x);
      BlendRow(surface, yy, l, r - l, cov, colour, solid);
    }
  }
}

void FillSolidRect(DeviceContext& dc, const RECT& device, COLORREF colour) {
  const Surface& surface = dc.Surface();
  raster::SpanSink sink(surface, dc.DeviceClip(), raster::CopyMasks(raster::ColorToPixel(surface, colour & 0xFFFFFF)));
  sink.Fill(device);
}

}  // namespace win32::gdi
