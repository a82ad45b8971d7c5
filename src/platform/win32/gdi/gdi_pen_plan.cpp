// From the selected pen, brush and modes to what one primitive paints.
#include <algorithm>

#include "platform/win32/gdi/gdi_draw.h"

namespace win32::gdi {

namespace {

// Cosmetic style lengths, in pixels along the major axis.
std::vector<int> CosmeticPattern(DWORD style) {
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    default: return {};
  }
}

// Geometric style lengths scale with the width.
// With square or round caps each dash keeps its length caps included: its body is w
// shorter and the gap after it w longer (a dot is its caps alone).
std::vector<int> GeometricPattern(DWORD style, int w, DWORD endCap) {
  std::vector<int> p;
  switch (style) {
    case PS_DASH: p = {3 * w, w}; break;
    case PS_DOT: p = {w, w}; break;
    case PS_DASHDOT: p = {3 * w, w, w, w}; break;
    case PS_DASHDOTDOT: p = {3 * w, w, w, w, w, w}; break;
    default: return {};
  }
  if (endCap != PS_ENDCAP_FLAT && w >= 2)
    for (std::size_t i = 0; i < p.size(); ++i) p[i] += i % 2 == 0 ? -w : w;
  return p;
}

// A user style whose lengths are all zero on one side would never advance.
std::vector<int> UserPattern(const std::vector<DWORD>& entries, int scale) {
  std::vector<int> p;
  for (DWORD e : entries) p.push_back(static_cast<int>(std::min<DWORD>(e, 1u << 20)) * scale);
  if (p.size() % 2) {  // an odd list repeats to make on/off pairs
    std::vector<int> twice = p;
    twice.insert(twice.end(), p.begin(), p.end());
    p = twice;
  }
  int total = 0;
  for (int v : p) total += v;
  if (total == 0) p.clear();
  return p;
}

// The masks of the DC's raster operation with a colour (most drawing simply stores it).
raster::RopMasks MasksOf(const DeviceContext& dc, const raster::Surface& s, COLORREF colour, std::uint32_t all) {
  const std::uint32_t pixel = raster::ColorToPixel(s, colour);
  return dc.state.rop2 == R2_COPYPEN ? raster::CopyMasks(pixel & all) : raster::Rop2Masks(dc.state.rop2, pixel, all);
}

}  // namespace

PenPlan PlanPen(const DeviceContext& dc) {
  const PenObject& pen = *dc.state.pen;
  const raster::Surface& s = dc.Surface();
  std::uint32_t all = raster::PixelMask(s.format);
  PenPlan plan;
  plan.visible = !pen.IsNull();
  if (!plan.visible) return plan;
  plan.ink = MasksOf(dc, s, pen.color, all);
  plan.width = pen.DrawWidth();
  plan.insideFrame = pen.Style() == PS_INSIDEFRAME;
  DWORD style = pen.Style();
  if (pen.extended && pen.IsGeometric()) {
    plan.wide = plan.width >= 2;
    plan.oneRegion = !plan.wide;
    plan.slantedEnds = !plan.wide && (style == PS_SOLID || style == PS_INSIDEFRAME);
    plan.endCap = pen.EndCap();
    plan.join = pen.Join();
    plan.pattern = style == PS_USERSTYLE ? UserPattern(pen.userStyle, 1) : GeometricPattern(style, plan.width, plan.endCap);
  } else if (pen.extended) {
    plan.pattern = style == PS_USERSTYLE ? UserPattern(pen.userStyle, 3) : CosmeticPattern(style);
  } else if (plan.width >= 2) {
    // CreatePen: wide pens are solid with round caps and joins, whatever the style.
    plan.wide = true;
  } else {
    plan.pattern = CosmeticPattern(style);
    plan.paintGaps = !plan.pattern.empty() && dc.state.bkMode == OPAQUE;
  }
  if (plan.paintGaps) plan.gap = MasksOf(dc, s, dc.state.bkColor, all);
  if (plan.ink.IsNop(all) && (!plan.paintGaps || plan.gap.IsNop(all))) plan.visible = false;
  return plan;
}

bool PlanBrush(const DeviceContext& dc, raster::RopMasks& masks) {
  const BrushObject& brush = *dc.state.brush;
  if (brush.IsNull()) return false;
  const raster::Surface& s = dc.Surface();
  std::uint32_t all = raster::PixelMask(s.format);
  masks = MasksOf(dc, s, brush.color, all);
  return !masks.IsNop(all);
}

}  // namespace win32::gdi
