// Rectangle and Ellipse: an outline with the pen and the inside with the brush. A
// rectangle's brush and a wide band are disjoint pixel sets, so each pixel sees the raster
// operation once; an ellipse's brush runs under its cosmetic outline, which is painted
// over it along the walk, but stays off the outline of a geometric pen.
#include <algorithm>

#include "platform/win32/gdi/gdi_draw.h"
#include "platform/win32/gdi/gdi_limits.h"

namespace win32 {

using gdi::DeviceContext;

namespace {

RECT NormalizedDevice(const DeviceContext& dc, int l, int t, int r, int b) {
  POINT a = dc.ToDevice(std::min(l, r), std::min(t, b));
  POINT c = dc.ToDevice(std::max(l, r), std::max(t, b));
  return {a.x, a.y, c.x, c.y};
}

bool InRange(const RECT& r) {
  POINT pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
  return gdi::InDeviceRange(pts, 2);
}

// The box a PS_INSIDEFRAME pen's centre line runs on: moved in by half the band (w/2 at
// the left and top, (w-1)/2 at the right and bottom) so the whole band stays inside.
RECT InsideFrameBox(const gdi::PenPlan& pen, const RECT& box) {
  int w = pen.width;
  return {box.left + w / 2, box.top + w / 2, box.right - (w - 1) / 2, box.bottom - (w - 1) / 2};
}

// The path a wide pen follows around (l,t,r,b): corners (l,t)-(r-1,b-1), of the moved-in
// box for PS_INSIDEFRAME.
RECT PenPath(const gdi::PenPlan& pen, const RECT& box) {
  RECT b = pen.insideFrame && pen.wide ? InsideFrameBox(pen, box) : box;
  return {b.left, b.top, b.right - 1, b.bottom - 1};
}

void FillBrush(DeviceContext& dc, raster::SpanSet& set) {
  raster::RopMasks masks;
  if (!gdi::PlanBrush(dc, masks)) return;
  raster::SpanSink sink(dc.Surface(), dc.DeviceClip(), masks);
  set.Emit(sink);
}

// A shape whose outline band is kept off its brush: the brush's pixels less the band,
// then the band in the pen's ink (each pixel painted once).
void FillThenOutline(DeviceContext& dc, const gdi::PenPlan& pen, raster::SpanSet& brush, raster::SpanSet& band) {
  brush.Subtract(band);
  FillBrush(dc, brush);
  if (!pen.visible) return;
  raster::SpanSink sink(dc.Surface(), dc.DeviceClip(), pen.ink);
  band.Emit(sink);
}

// A cosmetic outline: the walk goes once around the ellipse, pixel by pixel, and each
// visit is painted on its own, so a pixel the walk passes twice (the ends of thin
// ellipses) sees the raster operation twice, in order. A style pattern runs along the walk.
// With `collect` the ink pixels are added to it instead (no gaps are painted).
void CosmeticEllipse(DeviceContext& dc, const gdi::PenPlan& pen, const RECT& box, raster::SpanSet* collect = nullptr) {
  raster::SpanSink ink(dc.Surface(), dc.DeviceClip(), pen.ink);
  raster::SpanSink gap(dc.Surface(), dc.DeviceClip(), pen.gap);
  const bool styled = !pen.pattern.empty();
  gdi::PatternCursor cursor;
  if (styled) {
    cursor.pattern = &pen.pattern;
    int total = 0;
    for (int v : pen.pattern) total += v;
    cursor.Seek(0, total);
  }
  for (raster::PixelXY p : raster::EllipsePath(box.left, box.top, box.right, box.bottom)) {
    if (!styled || cursor.On()) {
      if (collect) {
        collect->Add(p.y, p.x, p.x + 1);
      } else {
        ink.Span(p.y, p.x, p.x + 1);
      }
    } else if (pen.paintGaps && !collect) {
      gap.Span(p.y, p.x, p.x + 1);
    }
    if (styled) cursor.Step();
  }
}

// The band of a wide pen around the closed path through the corners (p.left, p.top) and
// (p.right, p.bottom), in either order, added to `band`. A one-pixel path is a single
// point: a round join leaves its disc, the other joins have no direction to work with and
// leave nothing.
void AddBoxBand(const gdi::PenPlan& pen, const RECT& p, raster::SpanSet& band) {
  if (p.left == p.right && p.top == p.bottom) {
    if (pen.join == PS_JOIN_ROUND) gdi::AddDisc(band, p.left, p.top, pen.width);
    return;
  }
  POINT pts[4] = {{p.right, p.top}, {p.left, p.top}, {p.left, p.bottom}, {p.right, p.bottom}};
  gdi::StrokeWide(pen, pts, 4, true, band);
}

void StrokeBoxPath(DeviceContext& dc, const gdi::PenPlan& pen, const RECT& p) {
  raster::SpanSet band;
  gdi::LimitToClipRows(dc, band);
  AddBoxBand(pen, p, band);
  raster::SpanSink sink(dc.Surface(), dc.DeviceClip(), pen.ink);
  band.Emit(sink);
}

// A dashed geometric pen: the brush fills the path's own box (out to the pen's centre
// line), so it shows in the gaps of the band, and the dashes are kept off it. A 1-pixel
// pen's dashes step around the path as a cosmetic pen's do.
void PaintDashedBox(DeviceContext& dc, const gdi::PenPlan& pen, const RECT& box) {
  RECT path = PenPath(pen, box);
  raster::SpanSet band, brush;
  gdi::LimitToClipRows(dc, band);
  gdi::LimitToClipRows(dc, brush);
  if (pen.wide) {
    AddBoxBand(pen, path, band);
  } else {
    POINT pts[5] = {{path.right, path.top}, {path.left, path.top}, {path.left, path.bottom}, {path.right, path.bottom},
                    {path.right, path.top}};
    int phase = 0;
    gdi::StrokeCosmetic(dc, pen, pts, 5, phase, &band);
  }
  brush.AddRect(path.left, path.top, path.right, path.bottom);
  FillThenOutline(dc, pen, brush, band);
}

// The outline and inside of a box in device coordinates (already sorted).
void PaintRectangle(DeviceContext& dc, const gdi::PenPlan& pen, const RECT& box) {
  // A box without width or height paints nothing, whatever the pen.
  if (box.left == box.right || box.top == box.bottom) return;
  bool hasPen = !dc.state.pen->IsNull();
  if (hasPen && (pen.wide || pen.oneRegion) && !pen.pattern.empty()) {
    PaintDashedBox(dc, pen, box);
    return;
  }

  // The brush covers (l, t)..(r-2, b-2) less the pen's band.
  RECT inside{box.left, box.top, box.right - 1, box.bottom - 1};
  if (hasPen && !pen.wide) {
    inside = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  } else if (hasPen) {
    RECT path = PenPath(pen, box);
    int w = pen.width;
    inside.left = std::max(inside.left, path.left - w / 2 + w);
    inside.top = std::max(inside.top, path.top - w / 2 + w);
    inside.right = std::min(inside.right, path.right - w / 2);
    inside.bottom = std::min(inside.bottom, path.bottom - w / 2);
  }
  raster::RopMasks brush;
  const bool hasBrush = gdi::PlanBrush(dc, brush);
  // A solid 1-pixel outline visits each pixel of the box's edge once (at least 2 x 2) and
  // the brush each pixel inside: with the same masks that is one fill of the whole box.
  const bool sameInk = brush.andMask == pen.ink.andMask && brush.xorMask == pen.ink.xorMask;
  if (hasBrush && pen.visible && !pen.wide && pen.pattern.empty() && sameInk && box.right - box.left >= 2 &&
      box.bottom - box.top >= 2) {
    raster::SpanSink(dc.Surface(), dc.DeviceClip(), brush).Fill(box);
    return;
  }
  if (hasBrush && inside.left < inside.right && inside.top < inside.bottom)
    raster::SpanSink(dc.Surface(), dc.DeviceClip(), brush).Fill(inside);
  if (!pen.visible) return;
  if (pen.wide) {
    StrokeBoxPath(dc, pen, PenPath(pen, box));
  } else {
    // From the top-right corner left along the top, down, right and up: the pattern
    // starts there and runs on around the corners.
    int r = box.right - 1, b = box.bottom - 1;
    POINT pts[5] = {{r, box.top}, {box.left, box.top}, {box.left, b}, {r, b}, {r, box.top}};
    gdi::StrokePath(dc, pen, pts, 5, false);
  }
}

}  // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return FALSE;
  RECT box = NormalizedDevice(*dc, left, top, right, bottom);
  if (!InRange(box)) return FALSE;
  PaintRectangle(*dc, gdi::PlanPen(*dc), box);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return FALSE;
  RECT box = NormalizedDevice(*dc, left, top, right, bottom);
  if (!InRange(box)) return FALSE;
  int w = box.right - box.left, h = box.bottom - box.top;
  gdi::PenPlan pen = gdi::PlanPen(*dc);
  if (w <= 2 || h <= 2) {  // too thin for the walk: drawn as the box
    PaintRectangle(*dc, pen, box);
    return TRUE;
  }
  if (w > raster::kMaxEllipseDiameter || h > raster::kMaxEllipseDiameter) return FALSE;
  bool hasPen = !dc->state.pen->IsNull();
  RECT path = box;
  if (pen.wide && pen.insideFrame) {
    // The pen's centre line runs on the box moved in by half the band, so the band stays
    // inside; a moved-in box too thin for the walk is stroked as a box.
    path = InsideFrameBox(pen, box);
    if (path.right - path.left <= 2 || path.bottom - path.top <= 2) {
      // Too thin for the walk (or turned inside out by a band wider than the box): the
      // band follows that box's corners and covers whatever the brush would show.
      if (pen.visible) StrokeBoxPath(*dc, pen, PenPath(pen, box));
      return TRUE;
    }
  }
  std::vector<raster::EllipseRow> rows = raster::EllipseOutline(path.left, path.top, path.right, path.bottom);

  raster::SpanSet inside;
  gdi::LimitToClipRows(*dc, inside);
  for (const raster::EllipseRow& r : rows)
    if (r.leftFrom <= r.leftTo) inside.Add(r.y, r.leftFrom, std::max(r.leftTo, r.rightTo) + 1);
  if (hasPen && pen.wide) {
    // A wide pen strokes the 1-pixel outline as a closed polyline through every pixel of
    // its walk, with the pen's joins; its band is kept off the brush.
    raster::SpanSet outline;
    gdi::LimitToClipRows(*dc, outline);
    std::vector<POINT> pts;
    for (raster::PixelXY p : raster::EllipsePath(path.left, path.top, path.right, path.bottom)) pts.push_back({p.x, p.y});
    // For an odd height the walk comes back to its first pixel (EllipsePath leaves that
    // repeat out): the band keeps it as a closing segment of no length.
    if ((path.bottom - path.top) % 2 == 1) pts.push_back(pts.front());
    gdi::StrokeWide(pen, pts.data(), static_cast<int>(pts.size()), true, outline);
    FillThenOutline(*dc, pen, inside, outline);
    return TRUE;
  }
  if (hasPen && pen.oneRegion) {
    // A geometric 1-pixel pen paints the walk's pixels once, and the brush stays off them.
    raster::SpanSet outline;
    gdi::LimitToClipRows(*dc, outline);
    CosmeticEllipse(*dc, pen, path, &outline);
    FillThenOutline(*dc, pen, inside, outline);
    return TRUE;
  }
  // Under a 1-pixel pen the brush covers every outline row from end to end, so the
  // outline's pixels see the brush and then the pen (visible under XOR-like modes; a
  // styled pen's gaps show the brush).
  FillBrush(*dc, inside);
  if (hasPen && pen.visible) CosmeticEllipse(*dc, pen, path);
  return TRUE;
}

}  // namespace win32
