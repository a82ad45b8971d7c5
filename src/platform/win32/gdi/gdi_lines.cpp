// MoveToEx, LineTo, Polyline. Each LineTo call starts the pen's style afresh; a Polyline
// runs its style on across its vertices and, with a geometric pen, paints its whole
// stroke as one region (a raster operation changes each pixel once).
#include <algorithm>
#include <vector>

#include "platform/win32/gdi/gdi_draw.h"
#include "platform/win32/gdi/gdi_limits.h"

namespace win32 {

using gdi::DeviceContext;

namespace gdi {

void LimitToClipRows(const DeviceContext& dc, raster::SpanSet& set) {
  const std::vector<RECT>& clip = dc.DeviceClip();
  if (clip.empty()) {
    set.LimitRows(0, 0);
    return;
  }
  LONG top = clip.front().top, bottom = clip.front().bottom;
  for (const RECT& r : clip) top = std::min(top, r.top), bottom = std::max(bottom, r.bottom);
  set.LimitRows(top, bottom);
}

namespace {

// One horizontal or vertical segment a -> b of a flat-capped wide pen, painted directly:
// its band, or each dash of it, is a rectangle. Across the segment it covers
// c - w/2 .. c - w/2 + w - 1; along it, each piece from its start to its end point
// without that point (min..max-1, whatever the direction). The pattern starts at a, and
// a dash running past b stops there. The same pixels as the stroke's polygons.
void StrokeStraightFlat(DeviceContext& dc, const PenPlan& pen, POINT a, POINT b) {
  const bool horizontal = a.y == b.y;
  const std::int64_t start = horizontal ? a.x : a.y, finish = horizontal ? b.x : b.y;
  const std::int64_t length = finish > start ? finish - start : start - finish, step = finish > start ? 1 : -1;
  const LONG side = (horizontal ? a.y : a.x) - pen.width / 2, otherSide = side + pen.width;
  raster::SpanSink sink(dc.Surface(), dc.DeviceClip(), pen.ink);
  auto piece = [&](std::int64_t from, std::int64_t to) {  // distances along the segment
    const auto u = static_cast<LONG>(start + step * from), v = static_cast<LONG>(start + step * to);
    const LONG lo = std::min(u, v), hi = std::max(u, v);
    if (lo < hi) sink.Fill(horizontal ? RECT{lo, side, hi, otherSide} : RECT{side, lo, otherSide, hi});
  };
  if (pen.pattern.empty()) {
    piece(0, length);
    return;
  }
  std::size_t index = 0;
  for (std::int64_t pos = 0; pos < length; index = (index + 1) % pen.pattern.size()) {
    const std::int64_t end = pos + pen.pattern[index];
    if (index % 2 == 0) piece(pos, std::min(end, length));
    pos = end;
  }
}

}  // namespace

void StrokePath(DeviceContext& dc, const PenPlan& pen, const POINT* pts, int n, bool closed) {
  if (!pen.visible || n < 2) return;
  if (pen.wide && n == 2 && !closed && pen.endCap == PS_ENDCAP_FLAT && (pts[0].x == pts[1].x || pts[0].y == pts[1].y)) {
    StrokeStraightFlat(dc, pen, pts[0], pts[1]);
    return;
  }
  if (pen.wide) {
    raster::SpanSet set;
    LimitToClipRows(dc, set);
    StrokeWide(pen, pts, n, closed, set);
    raster::SpanSink sink(dc.Surface(), dc.DeviceClip(), pen.ink);
    set.Emit(sink);
    return;
  }
  std::vector<POINT> loop;
  if (closed) {
    loop.assign(pts, pts + n);
    loop.push_back(pts[0]);
    pts = loop.data();
    n = static_cast<int>(loop.size());
  }
  int phase = 0;
  // One horizontal or vertical segment meets each of its pixels once and has no slanted
  // end to add: painted directly it is its own union.
  const bool oneStraightSegment = n == 2 && (pts[0].x == pts[1].x || pts[0].y == pts[1].y);
  if (!pen.oneRegion || oneStraightSegment) {
    StrokeCosmetic(dc, pen, pts, n, phase);
    return;
  }
  raster::SpanSet set;
  LimitToClipRows(dc, set);
  StrokeCosmetic(dc, pen, pts, n, phase, &set);
  raster::SpanSink sink(dc.Surface(), dc.DeviceClip(), pen.ink);
  set.Emit(sink);
}

}  // namespace gdi

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->state.currentPosition;
  dc->state.currentPosition = {x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->state.currentPosition;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return FALSE;
  POINT from = dc->state.currentPosition;
  POINT pts[2] = {dc->ToDevice(from.x, from.y), dc->ToDevice(x, y)};
  dc->state.currentPosition = {x, y};
  if (!gdi::InDeviceRange(pts, 2)) return FALSE;
  gdi::StrokePath(*dc, gdi::PlanPen(*dc), pts, 2, false);
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int count) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc || !pts || count < 2) return FALSE;
  std::vector<POINT> device(pts, pts + count);
  for (POINT& p : device) p = dc->ToDevice(p.x, p.y);
  if (!gdi::InDeviceRange(device.data(), count)) return FALSE;
  gdi::StrokePath(*dc, gdi::PlanPen(*dc), device.data(), count, false);
  return TRUE;
}

}  // namespace win32
