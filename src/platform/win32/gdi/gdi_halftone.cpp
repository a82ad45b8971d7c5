// HALFTONE stretching. Per axis, destination pixel d samples the source at p(d): p(0) is
// the first source pixel and each step adds s / D, both in single precision, so p drifts
// as a float sum does (no half-pixel centring, also when shrinking, so nothing is
// averaged). A mirrored axis starts at the last source pixel and subtracts the step. The
// sample interpolates linearly between the two source pixels around p; past the last one
// (or before the first, mirrored) it shows that one. Rows are interpolated first, each to
// a whole level, then the two rows around the vertical position. Each interpolation is
// a + (b - a) * f in single precision rounded half up: these roundings decide the levels
// that fall on or near half a level, so the float order of operations is part of the
// result (the file is compiled without contraction into fused multiply-adds).
//
// A destination cut by the clip is not a window onto the whole stretch: the visible part
// (the clip's bounding box within the destination) is mapped back to the source, widened
// by a pixel on each side and held to the source rectangle, and that part of the source
// is stretched onto the visible part with its own step.
#include "platform/win32/gdi/gdi_halftone.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/win32/raster/raster_rop3.h"
#include "platform/win32/raster/raster_rows.h"

namespace win32::gdi {

using raster::Surface;

namespace {

// One axis of the stretch after clipping: destination pixels [dstFrom, dstFrom +
// dstLength) take from source pixels [srcFrom, srcFrom + srcLength).
struct AxisWindow {
  int dstFrom, dstLength;
  int srcFrom, srcLength;
  bool mirrored;
};

// pos/ext: the destination's position and signed extent; [visFrom, visTo) the visible
// part of the normalized destination; spos/sext likewise for the source.
AxisWindow ClipAxis(int pos, int ext, int visFrom, int visTo, int spos, int sext) {
  std::int64_t origin = std::int64_t{pos} + (ext < 0 ? 1 : 0);
  auto toSource = [&](int v) { return spos + (v - origin) * sext / ext; };  // truncates, as C does
  std::int64_t a = toSource(visFrom), b = toSource(visTo);
  if (a > b) std::swap(a, b);
  int srcLo = sext < 0 ? spos + sext + 1 : spos, srcHi = sext < 0 ? spos + 1 : spos + sext;
  auto lo = static_cast<int>(std::max<std::int64_t>(a - 1, srcLo));
  auto hi = static_cast<int>(std::min<std::int64_t>(b + 1, srcHi));
  return {visFrom, visTo - visFrom, lo, hi - lo, (ext < 0) != (sext < 0)};
}

// Per destination index, the source index i it samples and the weight of i + 1.
struct Taps {
  std::vector<int> first;
  std::vector<float> frac;  // 0 where only i counts
};

Taps BuildTaps(const AxisWindow& a) {
  Taps out;
  auto n = static_cast<std::size_t>(a.dstLength);
  out.first.resize(n);
  out.frac.resize(n);
  const float step = static_cast<float>(a.srcLength) / static_cast<float>(a.dstLength);
  const int last = a.srcFrom + a.srcLength - 1;
  float pos = static_cast<float>(a.mirrored ? last : a.srcFrom);
  for (std::size_t i = 0; i < n; ++i) {
    auto first = static_cast<int>(std::floor(pos));
    float frac = pos - static_cast<float>(first);  // exact
    if (first >= last) first = last, frac = 0;
    if (first < a.srcFrom) first = a.srcFrom, frac = 0;
    out.first[i] = first;
    out.frac[i] = frac;
    pos = a.mirrored ? pos - step : pos + step;
  }
  return out;
}

// a + (b - a) * f, rounded half up to a level.
int Interpolate(int a, int b, float f) {
  float product = static_cast<float>(b - a) * f;
  float value = static_cast<float>(a) + product;
  return static_cast<int>(std::floor(value + 0.5f));
}

COLORREF InterpolateColor(COLORREF a, COLORREF b, float f) {
  return RGB(Interpolate(GetRValue(a), GetRValue(b), f), Interpolate(GetGValue(a), GetGValue(b), f),
             Interpolate(GetBValue(a), GetBValue(b), f));
}

}  // namespace

BOOL HalftoneStretch(DeviceContext& dc, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw,
                     int sh, std::uint8_t code, std::uint32_t pattern) {
  int srcLeft = sw < 0 ? sx + sw + 1 : sx, srcTop = sh < 0 ? sy + sh + 1 : sy;
  if (srcLeft < 0 || srcTop < 0 || srcLeft + std::abs(sw) > src.width || srcTop + std::abs(sh) > src.height)
    return FALSE;
  const Surface& dst = dc.Surface();
  // The visible part: the clip's bounding box within the destination rectangle.
  RECT vis{w < 0 ? x + w + 1 : x, h < 0 ? y + h + 1 : y, 0, 0};
  vis.right = vis.left + std::abs(w), vis.bottom = vis.top + std::abs(h);
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const RECT& c : dc.DeviceClip()) {
    box.left = std::min(box.left, c.left), box.top = std::min(box.top, c.top);
    box.right = std::max(box.right, c.right), box.bottom = std::max(box.bottom, c.bottom);
  }
  vis.left = std::max(vis.left, box.left), vis.top = std::max(vis.top, box.top);
  vis.right = std::min(vis.right, box.right), vis.bottom = std::min(vis.bottom, box.bottom);
  if (vis.left >= vis.right || vis.top >= vis.bottom) return TRUE;

  AxisWindow ax = ClipAxis(x, w, vis.left, vis.right, sx, sw), ay = ClipAxis(y, h, vis.top, vis.bottom, sy, sh);
  Taps tx = BuildTaps(ax), ty = BuildTaps(ay);
  auto read = [&](int xs, int ys) { return raster::PixelToColor(src, raster::ReadPixel(src, xs, ys)); };
  std::uint32_t all = raster::PixelMask(dst.format);
  std::vector<std::uint32_t> s(static_cast<std::size_t>(ax.dstLength)), d(s.size());
  for (const RECT& c : dc.DeviceClip()) {
    int l = std::max<int>(c.left, vis.left), t = std::max<int>(c.top, vis.top);
    int r = std::min<int>(c.right, vis.right), b = std::min<int>(c.bottom, vis.bottom);
    if (l >= r) continue;
    for (int row = t; row < b; ++row) {
      auto ri = static_cast<std::size_t>(row - ay.dstFrom);
      int y0 = ty.first[ri];
      float fy = ty.frac[ri];
      for (int col = l; col < r; ++col) {
        auto ci = static_cast<std::size_t>(col - ax.dstFrom);
        int x0 = tx.first[ci];
        float fx = tx.frac[ci];
        auto rowAt = [&](int ys) {
          COLORREF left = read(x0, ys);
          return fx > 0 ? InterpolateColor(left, read(x0 + 1, ys), fx) : left;
        };
        COLORREF top = rowAt(y0);
        COLORREF mixed = fy > 0 ? InterpolateColor(top, rowAt(y0 + 1), fy) : top;
        s[static_cast<std::size_t>(col - l)] = raster::ColorToPixel(dst, mixed);
      }
      if (code != 0xCC) {
        raster::ReadRow(dst, l, row, r - l, d.data());
        raster::ApplyRop3(code, pattern, s.data(), d.data(), r - l, all);
        raster::WriteRow(dst, l, row, r - l, d.data());
      } else {
        raster::WriteRow(dst, l, row, r - l, s.data());
      }
    }
  }
  return TRUE;
}

}  // namespace win32::gdi
