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

void StrokePath(DeviceContext& dc, const PenPlan& pen, const POINT* pts, int n, bool closed) {
  if (!pen.visible || n < 2) return;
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
