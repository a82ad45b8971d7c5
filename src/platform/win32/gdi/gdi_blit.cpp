// Blits. Equal sizes copy row by row (memmove when the formats agree, a direct converter
// for the common pairs of formats); other sizes pick or average source pixels per
// destination pixel through per-axis tables.
//
// COLORONCOLOR, per axis, from s source to D destination pixels:
//  - D >= s: destination d shows source ((2d+1)s - 1) div 2D (centre sampling, halves
//    going to the lower index);
//  - D < s: source i belongs to destination ((2i+1)D - 1) div 2s; of each group the last
//    column and the first row are kept; for D = 1 the source counts as s - 1 long.
// BLACKONWHITE / WHITEONBLACK combine each group with AND / OR; HALFTONE interpolates
// (gdi_halftone.cpp).
#include "platform/win32/gdi/gdi_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/win32/gdi/gdi_halftone.h"
#include "platform/win32/raster/raster_direct_copy.h"
#include "platform/win32/raster/raster_rop3.h"
#include "platform/win32/raster/raster_rows.h"
#include "platform/win32/raster/raster_spans.h"

namespace win32::gdi {

using raster::PixelFormat;
using raster::Surface;

namespace {

struct Interval {
  int from;  // first pixel
  int length;
  bool reversed;
};

Interval Normalize(int pos, int extent) {
  if (extent >= 0) return {pos, extent, false};
  return {pos + extent + 1, -extent, true};
}

bool SameMemory(const Surface& a, const Surface& b) { return a.top == b.top; }

// Per destination index, the range of source indices [first, last] it takes from.
struct AxisMap {
  std::vector<int> first, last;
};

// combineAll: every source pixel joins a group (the AND/OR modes, which combine what
// they eliminate); otherwise a 1-pixel destination counts the source one shorter.
AxisMap BuildAxis(int s, int d, bool combineAll) {
  AxisMap m;
  m.first.assign(static_cast<std::size_t>(d), -1);
  m.last.assign(static_cast<std::size_t>(d), -1);
  if (d >= s) {
    for (int i = 0; i < d; ++i) {
      int src = static_cast<int>(((2 * std::int64_t{i} + 1) * s - 1) / (2 * std::int64_t{d}));
      m.first[static_cast<std::size_t>(i)] = m.last[static_cast<std::size_t>(i)] = src;
    }
    return m;
  }
  int length = (d == 1 && s > 1 && !combineAll) ? s - 1 : s;
  for (int i = 0; i < length; ++i) {
    auto dst = static_cast<std::size_t>(((2 * std::int64_t{i} + 1) * d - 1) / (2 * std::int64_t{length}));
    if (m.first[dst] < 0) m.first[dst] = i;
    m.last[dst] = i;
  }
  return m;
}

// Copies pixels between surfaces of the same size; dst/src rectangles are pre-clipped.
void CopyRows(const Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h, DWORD rop,
              std::uint32_t pattern) {
  raster::PixelTranslator translate(src, dst);
  std::uint8_t code = raster::Rop3Code(rop);
  std::uint32_t all = raster::PixelMask(dst.format);
  bool copy = code == 0xCC;
  // Rows go bottom-up when the destination lies below the source in the same bitmap.
  bool upward = SameMemory(dst, src) && dy > sy;
  int bpp = raster::BitsPerPixel(dst.format);
  if (copy && translate.Identity() && dst.format == src.format && bpp >= 8) {
    std::size_t bytes = static_cast<std::size_t>(w) * (bpp / 8);
    // Whole rows of equally laid out bitmaps are one block of memory: one copy.
    auto rowBytes = static_cast<std::ptrdiff_t>(bytes);
    if (dx == 0 && sx == 0 && w == dst.width && w == src.width && dst.stride == src.stride &&
        (dst.stride == rowBytes || dst.stride == -rowBytes) && !SameMemory(dst, src)) {
      const std::uint8_t* from = dst.stride > 0 ? src.Row(sy) : src.Row(sy + h - 1);
      std::uint8_t* to = dst.stride > 0 ? dst.Row(dy) : dst.Row(dy + h - 1);
      std::memcpy(to, from, bytes * static_cast<std::size_t>(h));
      return;
    }
    for (int i = 0; i < h; ++i) {
      int r = upward ? h - 1 - i : i;
      std::memmove(dst.Row(dy + r) + static_cast<std::ptrdiff_t>(dx) * (bpp / 8),
                   src.Row(sy + r) + static_cast<std::ptrdiff_t>(sx) * (bpp / 8), bytes);
    }
    return;
  }
  if (copy) {
    // Converters exist only between different formats, so source and destination are
    // different bitmaps here.
    const raster::DirectRowCopy direct(src, dst);
    if (direct) {
      direct.CopyRect(src, sx, sy, dst, dx, dy, w, h);
      return;
    }
  }
  std::vector<std::uint32_t> s(static_cast<std::size_t>(w)), d(copy ? 0 : static_cast<std::size_t>(w));
  for (int i = 0; i < h; ++i) {
    int r = upward ? h - 1 - i : i;
    raster::ReadRow(src, sx, sy + r, w, s.data());
    translate.Translate(s.data(), w);
    if (copy) {
      raster::WriteRow(dst, dx, dy + r, w, s.data());
      continue;
    }
    raster::ReadRow(dst, dx, dy + r, w, d.data());
    raster::ApplyRop3(code, pattern, s.data(), d.data(), w, all);
    raster::WriteRow(dst, dx, dy + r, w, d.data());
  }
}

// One destination row of a stretch: the source pixel values for columns [c0, c1).
class StretchRowSource {
 public:
  StretchRowSource(const Surface& src, const Surface& dst, const AxisMap& xs, const AxisMap& ys, Interval sx,
                   Interval sy, Interval dx, int mode)
      : src_(src), dst_(dst), xs_(xs), ys_(ys), sx_(sx), sy_(sy), dx_(dx), mode_(mode), translate_(src, dst) {}

  // Source column for destination column c (surface coordinates).
  int SourceX(int c, bool lastOfGroup) const {
    auto i = static_cast<std::size_t>(dx_.reversed != sx_.reversed ? dx_.from + dx_.length - 1 - c : c - dx_.from);
    int v = lastOfGroup ? xs_.last[i] : xs_.first[i];
    return sx_.from + v;
  }

  void Row(int destRowIndex, int c0, int c1, std::uint32_t* out) {
    auto ri = static_cast<std::size_t>(destRowIndex);
    int yFirst = ys_.first[ri], yLast = ys_.last[ri];
    int n = c1 - c0;
    if (mode_ == BLACKONWHITE || mode_ == WHITEONBLACK) {
      bool isAnd = mode_ == BLACKONWHITE;
      for (int k = 0; k < n; ++k) {
        int a = SourceX(c0 + k, false), b = SourceX(c0 + k, true);
        if (a > b) std::swap(a, b);
        std::uint32_t acc = isAnd ? 0xFFFFFFFFu : 0u;
        for (int y = yFirst; y <= yLast; ++y)
          for (int x = a; x <= b; ++x) {
            std::uint32_t v = translate_.Translate(raster::ReadPixel(src_, x, SourceRow(y)));
            acc = isAnd ? (acc & v) : (acc | v);
          }
        out[k] = acc & raster::PixelMask(dst_.format);
      }
      return;
    }
    // COLORONCOLOR: horizontally the last of each group, vertically the first.
    int sy = SourceRow(yFirst);
    const std::uint8_t* row = src_.Row(sy);
    if (src_.format == PixelFormat::Bgrx32 || src_.format == PixelFormat::Bgr24) {
      int step = src_.format == PixelFormat::Bgrx32 ? 4 : 3;
      for (int k = 0; k < n; ++k) {
        const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(SourceX(c0 + k, true)) * step;
        out[k] = p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
      }
      translate_.Translate(out, n);
      return;
    }
    for (int k = 0; k < n; ++k) out[k] = raster::ReadPixel(src_, SourceX(c0 + k, true), sy);
    translate_.Translate(out, n);
  }

  int SourceRow(int v) const { return sy_.reversed ? sy_.from + sy_.length - 1 - v : sy_.from + v; }

 private:
  const Surface& src_;
  const Surface& dst_;
  const AxisMap& xs_;
  const AxisMap& ys_;
  Interval sx_, sy_, dx_;
  int mode_;
  raster::PixelTranslator translate_;
};

}  // namespace

BOOL Blit(DeviceContext& dc, int x, int y, int w, int h, const Surface* srcIn, int sx, int sy, int sw, int sh,
          DWORD rop, int mode) {
  const Surface& dst = dc.Surface();
  std::uint32_t all = raster::PixelMask(dst.format);
  bool usesSource = raster::Rop3UsesSource(rop);
  std::uint32_t pattern = 0;
  if (raster::Rop3UsesPattern(rop) && !dc.state.brush->IsNull())
    pattern = raster::ColorToPixel(dst, dc.state.brush->color);
  Interval ix = Normalize(x, w), iy = Normalize(y, h);
  if (ix.length == 0 || iy.length == 0) return TRUE;
  if (!usesSource) {
    raster::SpanSink sink(dst, dc.DeviceClip(), raster::Rop2Masks(raster::Rop3ToRop2(rop), pattern, all));
    sink.Fill(RECT{ix.from, iy.from, ix.from + ix.length, iy.from + iy.length});
    return TRUE;
  }
  if (!srcIn) return FALSE;
  Interval jx = Normalize(sx, sw), jy = Normalize(sy, sh);
  if (jx.length == 0 || jy.length == 0) return TRUE;
  // The per-axis tables are as long as the extents.
  constexpr int kMaxExtent = 1 << 24;
  if (ix.length > kMaxExtent || iy.length > kMaxExtent || jx.length > kMaxExtent || jy.length > kMaxExtent)
    return FALSE;

  // A source that shares memory with the destination is copied first when they overlap
  // in a way the row order cannot handle (any stretch or mirror).
  bool equal = ix.length == jx.length && iy.length == jy.length && ix.reversed == jx.reversed &&
               iy.reversed == jy.reversed;
  Surface src = *srcIn;
  std::vector<std::uint8_t> copy;
  if (!equal && SameMemory(src, dst)) {
    std::size_t rowBytes = static_cast<std::size_t>(src.stride < 0 ? -src.stride : src.stride);
    copy.resize(rowBytes * static_cast<std::size_t>(src.height));
    for (int r = 0; r < src.height; ++r) std::memcpy(copy.data() + rowBytes * static_cast<std::size_t>(r), src.Row(r), rowBytes);
    src.top = copy.data();
    src.stride = static_cast<std::ptrdiff_t>(rowBytes);
  }

  if (equal) {
    int offX = jx.from - ix.from, offY = jy.from - iy.from;
    for (const RECT& c : dc.DeviceClip()) {
      int l = std::max<int>(c.left, ix.from), t = std::max<int>(c.top, iy.from);
      int r = std::min<int>(c.right, ix.from + ix.length), b = std::min<int>(c.bottom, iy.from + iy.length);
      // Only where the source exists.
      l = std::max(l, -offX), t = std::max(t, -offY);
      r = std::min(r, src.width - offX), b = std::min(b, src.height - offY);
      if (l >= r || t >= b) continue;
      CopyRows(dst, l, t, src, l + offX, t + offY, r - l, b - t, rop, pattern);
    }
    return TRUE;
  }

  std::uint8_t code = raster::Rop3Code(rop);
  bool copyOnly = code == 0xCC;
  // Rows are cut to the clip, which lies inside the destination bitmap.
  std::vector<std::uint32_t> s(static_cast<std::size_t>(dst.width)), d(static_cast<std::size_t>(dst.width));
  // Destination columns whose source column exists.
  auto sourceExists = [&](int srcIndex, int from, int length, int limit) {
    int v = from + srcIndex;
    return srcIndex >= 0 && v >= 0 && v < limit && srcIndex < length;
  };
  if (mode == HALFTONE) return HalftoneStretch(dc, x, y, w, h, src, sx, sy, sw, sh, code, pattern);

  bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
  AxisMap xs = BuildAxis(jx.length, ix.length, combine), ys = BuildAxis(jy.length, iy.length, combine);
  StretchRowSource rows(src, dst, xs, ys, jx, jy, ix, mode == COLORONCOLOR ? COLORONCOLOR : mode);
  for (const RECT& c : dc.DeviceClip()) {
    int l = std::max<int>(c.left, ix.from), t = std::max<int>(c.top, iy.from);
    int r = std::min<int>(c.right, ix.from + ix.length), b = std::min<int>(c.bottom, iy.from + iy.length);
    // Trim columns whose source lies outside the source bitmap (the map is monotonic).
    while (l < r && !sourceExists(rows.SourceX(l, true) - jx.from, jx.from, jx.length, src.width)) ++l;
    while (r > l && !sourceExists(rows.SourceX(r - 1, true) - jx.from, jx.from, jx.length, src.width)) --r;
    if (l >= r) continue;
    for (int row = t; row < b; ++row) {
      int ri = iy.reversed != jy.reversed ? iy.from + iy.length - 1 - row : row - iy.from;
      int srcRow = rows.SourceRow(ys.first[static_cast<std::size_t>(ri)]);
      if (srcRow < 0 || srcRow >= src.height) continue;
      rows.Row(ri, l, r, s.data());
      if (copyOnly) {
        raster::WriteRow(dst, l, row, r - l, s.data());
        continue;
      }
      raster::ReadRow(dst, l, row, r - l, d.data());
      raster::ApplyRop3(code, pattern, s.data(), d.data(), r - l, all);
      raster::WriteRow(dst, l, row, r - l, d.data());
    }
  }
  return TRUE;
}

}  // namespace win32::gdi

namespace win32 {

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  return StretchBlt(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop) {
  gdi::DeviceContext* dc = gdi::FindDC(hdcDest);
  if (!dc) return FALSE;
  POINT d = dc->ToDevice(xDest, yDest);
  if (!raster::Rop3UsesSource(rop)) return gdi::Blit(*dc, d.x, d.y, wDest, hDest, nullptr, 0, 0, 0, 0, rop, 0);
  gdi::DeviceContext* src = gdi::FindDC(hdcSrc);
  if (!src) return FALSE;
  POINT s = src->ToDevice(xSrc, ySrc);
  if (src->state.bitmap->IsStock()) return TRUE;  // nothing to read from a DC without a bitmap
  return gdi::Blit(*dc, d.x, d.y, wDest, hDest, &src->Surface(), s.x, s.y, wSrc, hSrc, rop, dc->state.stretchMode);
}

}  // namespace win32
