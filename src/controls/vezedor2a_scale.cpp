// The ruler's scale: spacing and step per unit and zoom, tick classes, labels, and where
// a strip's walk over its ticks begins.
#include "controls/vezedor2a_scale.h"

#include <cmath>
#include <cstdint>

#include "platform/vcl/sysutils.h"

namespace kelvra {

namespace {

constexpr double kInchesPerCm = 0.3937007874015748;  // 1 / 2.54

// Tick numbers beyond this are not walked: with at most 2^40 steps along a run, k + i
// stays inside 64 bits.
constexpr double kTickNumberLimit = 4611686018427387904.0;  // 2^62

bool UsableReal(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

std::optional<RulerScale> MakeRulerScale(TUnit unit, std::int32_t dpi, double zoom) {
  if (!UsableReal(zoom)) return std::nullopt;
  RulerScale scale{unit, 10, 4, 0, 0};
  double perMajor = 0;  // P
  switch (unit) {
    case uDot:
      perMajor = 100 * zoom;
      break;
    case uInch:
      scale.Base = 8;
      scale.LengthDivisor = 3;
      perMajor = dpi * zoom;
      break;
    case uCm:
      perMajor = dpi * zoom * kInchesPerCm;
      break;
    default:
      return std::nullopt;
  }
  const double b = scale.Base;
  double s = perMajor / b;
  double v = 1 / b;
  if (!UsableReal(s)) return std::nullopt;  // a resolution below 1, or P out of the double range
  // Both loops end: s is finite and positive, and each turn moves it by a factor of b
  // towards the band it stops in.
  if (zoom >= 1.0) {
    while (3 * b <= s) {
      s = s / b;
      v = v / b;
    }
  } else {
    while (s <= b) {
      s = s * b;
      v = v * b;
    }
  }
  if (!UsableReal(v)) return std::nullopt;
  scale.Spacing = s;
  scale.Step = v;
  return scale;
}

int RulerTickClass(const RulerScale& scale, std::int64_t n) {
  const std::int64_t r = n % scale.Base;  // sign of n, as the tick classes expect
  if (scale.Unit == uInch) return r == 0 ? 1 : 2;
  if (r == 0) return 0;
  return r == 5 ? 2 : 3;
}

vcl::AnsiString RulerLabel(const RulerScale& scale, double x, TFraction& fraction) {
  if (scale.Unit != uInch) return vcl::Format("%f", x);
  fraction.Value(x);
  if (fraction.Denominator == 1) return vcl::Format("%d", fraction.Numerator);
  return vcl::Format("%d/%d", fraction.Numerator, fraction.Denominator);
}

std::optional<RulerWalk> StartRulerWalk(const RulerScale& scale, std::int32_t start, double zoom, const RulerRun& run) {
  const double s = scale.Spacing;
  const double q = static_cast<double>(start) * zoom / s;
  if (!std::isfinite(q)) return std::nullopt;
  const double k = std::floor(q);
  if (!(std::fabs(k) < kTickNumberLimit)) return std::nullopt;
  RulerWalk walk{static_cast<std::int64_t>(k), q - k, 0};

  // How far the first tick lies beyond the visited window, in pixels: a run that starts
  // further out (a very negative or very large Thick) skips ahead to a tick or two
  // before the window instead of stepping through every tick on the way.
  const double origin = static_cast<double>(run.Origin);
  const double runUp = run.Direction > 0 ? -static_cast<double>(kRulerFarMargin) - origin
                                         : origin - static_cast<double>(run.Extent - 1 + kRulerFarMargin);
  if (runUp > 0) {
    const double first = std::floor(walk.Phase + runUp / s) - 1;
    walk.FirstIndex = first > 0 ? static_cast<std::int64_t>(first) : 0;
  }
  return walk;
}

}  // namespace kelvra
