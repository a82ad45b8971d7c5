#pragma once
// Internal to controls/.
// The ruler's scale and its ticks, apart from any drawing.
//
// A unit fixes the division base b (ticks per major unit), the pixels per major unit P
// and the divisor d of the tick lengths. The tick spacing s = P / b and the value step
// v = 1 / b are then subdivided (zoom >= 1: while 3b <= s) or coarsened (zoom < 1: while
// s <= b) by powers of b, so ticks stay a readable distance apart. Tick n, counted from
// the document origin, stands for the value n * v; n mod b = 0 marks a major tick.
//
// Along a strip, tick i (i = 0, 1, ...) of the run from Start sits at
// trunc(origin +- (i - f) * s), where q = Start * zoom / s, k = floor(q), f = q - k and
// the tick number is k + i. All of this is double arithmetic, and a position is
// truncated toward zero.
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/vcl/astring.h"
#include "utils/kvutils.h"

namespace kelvra {

struct RulerScale {
  TUnit Unit;
  int Base;           // b: 10 for dots and centimetres, 8 for inches
  int LengthDivisor;  // d: tick lengths are (Thick / d) * class
  double Spacing;     // s: pixels from one tick to the next
  double Step;        // v: major units from one tick to the next
};

// The scale for a unit, resolution and zoom; none when it cannot be built: an unknown
// unit, a zoom that is not a positive finite number, a resolution below 1 for inches
// and centimetres (dots do not use it), or a spacing or step that leaves the double range.
std::optional<RulerScale> MakeRulerScale(TUnit unit, std::int32_t dpi, double zoom);

// The class of tick n: 0 major (spans the strip), 1 inch major (two thirds), 2 half or
// inch minor, 3 minor. The remainder keeps n's sign, so -5 makes no half tick.
int RulerTickClass(const RulerScale& scale, std::int64_t n);

// The label of a major tick of value x (in major units): "%f" for dots and centimetres,
// "%d" or "%d/%d" of the fraction's magnitude for inches (no sign).
vcl::AnsiString RulerLabel(const RulerScale& scale, double x, TFraction& fraction);

// Where a strip's values start and which way they grow.
struct RulerRun {
  std::int64_t Origin;  // position of value Start
  int Direction;        // +1: rightwards or downwards, stop past Extent - 1; -1: stop below 0
  std::int64_t Extent;  // the control's length along the strip
};

struct RulerTick {
  std::int64_t Pos;     // pixel along the strip
  std::int64_t Number;  // n
  int Class;
};

// Ticks further than this many pixels outside the control are not visited: none of their
// lines can show, and a label would have to be wider than this to reach in.
inline constexpr std::int64_t kRulerFarMargin = 4096;

// The first tick of a run as numbered from Start, and the index of the first one worth
// visiting. None when the tick numbers leave the 64-bit range (a far Start at a huge
// zoom); such a strip shows no ticks.
struct RulerWalk {
  std::int64_t FirstNumber;  // k
  double Phase;              // f, 0 <= f < 1
  std::int64_t FirstIndex;   // first i to look at (0, or later to skip a far run-up)
};
std::optional<RulerWalk> StartRulerWalk(const RulerScale& scale, std::int32_t start, double zoom, const RulerRun& run);

// Calls visit(RulerTick) for each tick of the run, in order, until one leaves the control.
template <class Visit>
void ForEachRulerTick(const RulerScale& scale, std::int32_t start, double zoom, const RulerRun& run, Visit&& visit) {
  const std::optional<RulerWalk> walk = StartRulerWalk(scale, start, zoom, run);
  if (!walk) return;
  const double origin = static_cast<double>(run.Origin);
  for (std::int64_t i = walk->FirstIndex;; ++i) {
    const double offset = (static_cast<double>(i) - walk->Phase) * scale.Spacing;
    if (offset < 0) continue;  // i = 0 before the first tick
    // |pos| stays far inside 64 bits: origins are within 2^33, the spacing below 2^31,
    // and the walk starts near the control.
    const auto pos = static_cast<std::int64_t>(std::trunc(run.Direction > 0 ? origin + offset : origin - offset));
    if (run.Direction > 0 ? pos > run.Extent - 1 : pos < 0) return;
    if (run.Direction > 0 ? pos < -kRulerFarMargin : pos > run.Extent - 1 + kRulerFarMargin) continue;
    const std::int64_t n = walk->FirstNumber + i;
    visit(RulerTick{pos, n, RulerTickClass(scale, n)});
  }
}

}  // namespace kelvra
