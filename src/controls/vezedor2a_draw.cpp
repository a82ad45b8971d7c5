// The ruler's strips as drawing steps: placement, ticks and labels in paint order.
#include "controls/vezedor2a_draw.h"

#include <optional>

#include "controls/vezedor2a_scale.h"

namespace kelvra {

namespace {

// The white fill and the frame come before the scale test, so a zoom or unit that gives no scale
// still leaves an empty, outlined strip.
void DrawStrip(RulerDrawing& drawing, const RulerSetup& setup, RulerStrip strip, const std::optional<RulerScale>& scale,
               TFraction& fraction) {
  const std::optional<StripPlacement> placement = PlaceStrip(setup.Layout, strip, setup.Size);
  if (!placement) return;
  const StripPlacement& p = *placement;
  drawing.FillStrip(p.Left, p.Top, p.Right, p.Bottom);
  drawing.Frame(p.Frame);
  if (!scale) return;

  const std::int32_t start = strip == RulerStrip::Horizontal ? setup.StartX : setup.StartY;
  ForEachRulerTick(*scale, start, setup.Zoom, p.Run, [&](const RulerTick& tick) {
    const TickEnds ends = PlaceTick(p, setup.Size, scale->LengthDivisor, tick);
    if (setup.Degree) {
      drawing.MoveTo(ends.Inner);
      drawing.LineTo(ends.Outer);
    } else {
      drawing.MoveTo(ends.Outer);
    }
    // The remainder is 0 for negative multiples as well. With Base 10 and Step 0.1, tick -20 is
    // labelled with the value -2.0, while tick 5 gets no label.
    if (tick.Number % scale->Base != 0) return;
    const vcl::AnsiString text = RulerLabel(*scale, static_cast<double>(tick.Number) * scale->Step, fraction);
    const vcl::TSize extent = drawing.MeasureLabel(text);
    drawing.Label(PlaceLabel(setup.Layout, strip, setup.Size, tick.Pos, extent.cx, extent.cy), text, p.ClearLabels);
  });
}

}  // namespace

void DrawRulerStrips(RulerDrawing& drawing, const RulerSetup& setup) {
  TFraction fraction(10);  // inch labels
  // Built once for both strips, since it depends on unit, resolution and zoom but not on
  // direction. The strips differ in the start value and the run that DrawStrip picks for each.
  const std::optional<RulerScale> scale = MakeRulerScale(setup.Unit, setup.DPI, setup.Zoom);
  DrawStrip(drawing, setup, RulerStrip::Horizontal, scale, fraction);
  DrawStrip(drawing, setup, RulerStrip::Vertical, scale, fraction);
}

}  // namespace kelvra
