#pragma once
// Internal to the software GDI: what the selected pen and brush mean for one primitive,
// and the two ways of stroking a path (device coordinates).
//
// Cosmetic pens (width 1) step pixel by pixel: a segment paints max(|dx|,|dy|) pixels,
// its start included and its end left out; styles count pixels along the major axis and
// may paint their gaps in the background colour. Geometric pens of width 1 step the same
// way, but a line or polyline call paints the union of its pixels once, and a solid one
// also paints the end point of each segment that is neither horizontal nor vertical.
// Wide (geometric) pens turn each
// segment into a polygon sampled at pixel centres, with caps and joins, and paint the
// union of a whole call once.
#include <cstdint>
#include <vector>

#include "platform/win32/gdi/gdi_internal.h"
#include "platform/win32/raster/raster_region.h"

namespace win32::gdi {

struct PenPlan {
  bool visible = false;
  bool wide = false;  // stroked as polygons (width >= 2)
  int width = 1;
  DWORD endCap = PS_ENDCAP_ROUND;
  DWORD join = PS_JOIN_ROUND;
  bool insideFrame = false;
  std::vector<int> pattern;  // on, off, on, ... lengths; empty for a solid pen
  bool paintGaps = false;    // CreatePen styles in OPAQUE mode paint the gaps (then `gap` is set)
  bool oneRegion = false;    // a 1-pixel geometric pen: lines paint their union once
  bool slantedEnds = false;  // ... and, when solid, the end point of slanted segments
  raster::RopMasks ink;
  raster::RopMasks gap;
};

// Where a style pattern stands: which entry, and how many pixels of it remain.
struct PatternCursor {
  const std::vector<int>* pattern = nullptr;
  int index = 0;
  int left = 0;

  void Seek(std::int64_t position, int total) {
    std::int64_t p = position % total;
    index = 0;
    while (p >= (*pattern)[static_cast<std::size_t>(index)]) p -= (*pattern)[static_cast<std::size_t>(index++)];
    left = (*pattern)[static_cast<std::size_t>(index)] - static_cast<int>(p);
  }
  bool On() const { return (index & 1) == 0; }
  void Step() {
    if (--left > 0) return;
    do {
      index = (index + 1) % static_cast<int>(pattern->size());
      left = (*pattern)[static_cast<std::size_t>(index)];
    } while (left == 0);
  }
};

PenPlan PlanPen(const DeviceContext& dc);
// The brush's masks; false when the brush paints nothing (null brush, or ROP2 R2_NOP).
bool PlanBrush(const DeviceContext& dc, raster::RopMasks& masks);

// Strokes the polyline pts[0..n) with a cosmetic pen. The style pattern starts at
// `phase` and `phase` is advanced past the pixels drawn, so it runs on across calls.
// With `collect` the ink pixels are added to it instead of painted (no gaps are painted).
void StrokeCosmetic(DeviceContext& dc, const PenPlan& pen, const POINT* pts, int n, int& phase,
                    raster::SpanSet* collect = nullptr);

// Adds the stroke of the polyline pts[0..n) (closed: back to pts[0], with a join there
// instead of caps) to `out`.
void StrokeWide(const PenPlan& pen, const POINT* pts, int n, bool closed, raster::SpanSet& out);

// Strokes a path with the pen: cosmetic pens pixel by pixel with the style starting
// afresh, wide pens as one region. closed adds the segment back to pts[0].
void StrokePath(DeviceContext& dc, const PenPlan& pen, const POINT* pts, int n, bool closed);

// Limits `set` to the rows the DC's clip can reach (the pixels drawn stay the same).
void LimitToClipRows(const DeviceContext& dc, raster::SpanSet& set);

// The w x w disc of round caps and joins around (x, y).
void AddDisc(raster::SpanSet& out, int x, int y, int w);

}  // namespace win32::gdi
