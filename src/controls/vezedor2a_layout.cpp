// The ruler's placement tables: strips, ticks, labels and markers per corner layout.
#include "controls/vezedor2a_layout.h"

#include <algorithm>
#include <cmath>

namespace kelvra {

namespace {

constexpr std::int64_t kDeviceLimit = std::int64_t{1} << 26;
// A power of two, so the double holds it exactly and converts to a 64-bit integer without
// rounding.
constexpr double kMarkerLimit = 1099511627776.0;  // 2^40

}  // namespace

std::optional<StripPlacement> PlaceStrip(TCoordinateSystem layout, RulerStrip strip, const RulerSize& size) {
  const std::int64_t W = size.Width, H = size.Height, T = size.Thick;
  const bool horizontal = strip == RulerStrip::Horizontal;
  StripPlacement p{};
  p.AlongX = horizontal;
  p.ClearLabels = layout == csBottomRight;
  switch (layout) {
    case csTopLeft:
      if (horizontal) {
        p.Left = T, p.Top = 0, p.Right = W, p.Bottom = T;
        // The frame runs through the last pixels inside the rectangle, whose right and bottom are
        // left out: with W = 200 and T = 20 the fill covers x 20 to 199 and the far corner is
        // (199, 19). The fifth point repeats the first because a polyline does not close itself.
        p.Frame = {{{T, 0}, {W - 1, 0}, {W - 1, T - 1}, {T, T - 1}, {T, 0}}};
        p.Run = {T, +1, W};
      } else {
        p.Left = 0, p.Top = T, p.Right = T, p.Bottom = H;
        p.Frame = {{{0, T}, {0, H - 1}, {T - 1, H - 1}, {T - 1, T}, {0, T}}};
        p.Run = {T, +1, H};
      }
      // Shared by both strips: one lies along the top edge and the other along the left edge, so
      // both have their outer edge at 0 and grow their ticks from T - 1 towards it.
      p.Inner = T - 1, p.Outer = 0, p.OuterSign = +1;
      return p;
    case csBottomLeft:
      if (horizontal) {
        p.Left = T, p.Top = H - T, p.Right = W, p.Bottom = H;
        p.Frame = {{{T, H - T}, {W - 1, H - T}, {W - 1, H - 1}, {T, H - 1}, {T, H - T}}};
        p.Run = {T, +1, W};
        p.Inner = H - T, p.Outer = H, p.OuterSign = -1;
      } else {
        p.Left = 0, p.Top = 0, p.Right = T, p.Bottom = H - T;
        p.Frame = {{{0, 0}, {0, H - T}, {T - 1, H - T}, {T - 1, 0}, {0, 0}}};
        // Values grow upwards from the last row the strip fills: with H = 100 and T = 20 the fill
        // ends before row 80 and the run starts at 79.
        p.Run = {H - 1 - T, -1, H};
        p.Inner = T - 1, p.Outer = 0, p.OuterSign = +1;
      }
      return p;
    case csBottomRight:
      if (horizontal) {
        p.Left = 0, p.Top = H - T, p.Right = W - T, p.Bottom = H;
        p.Frame = {{{0, H - T}, {W - T, H - T}, {W - T, H - 1}, {0, H - 1}, {0, H - T}}};
        p.Run = {W - T, -1, W};
        p.Inner = H - T, p.Outer = H, p.OuterSign = -1;
      } else {
        p.Left = W - T, p.Top = 0, p.Right = W, p.Bottom = H - T;
        p.Frame = {{{W - T, 0}, {W - 1, 0}, {W - 1, H - T}, {W - T, H - T}, {W - T, 0}}};
        p.Run = {H - 1 - T, -1, H};
        p.Inner = W - T, p.Outer = W, p.OuterSign = -1;
      }
      return p;
  }
  // Reached for a layout value outside the three cases; DrawStrip then returns before its first
  // drawing step.
  return std::nullopt;
}

TickEnds PlaceTick(const StripPlacement& placement, const RulerSize& size, int lengthDivisor, const RulerTick& tick) {
  // The division comes first and drops its remainder: Thick 20 with divisor 3 and class 2 gives 6
  // * 2 = 12, not 13. Class 0 gives length 0, so a major tick reaches the outer edge.
  const std::int64_t length = (size.Thick / lengthDivisor) * tick.Class;
  // The sign turns the length inwards from either kind of edge: a length of 12 ends at 0 + 12 on a
  // top strip, and at H - 12 on a bottom one.
  const std::int64_t outer = placement.Outer + placement.OuterSign * length;
  if (placement.AlongX) return {{tick.Pos, placement.Inner}, {tick.Pos, outer}};
  return {{placement.Inner, tick.Pos}, {outer, tick.Pos}};
}

RulerPoint PlaceLabel(TCoordinateSystem layout, RulerStrip strip, const RulerSize& size, std::int64_t pos,
                      std::int64_t tw, std::int64_t th) {
  const std::int64_t W = size.Width, H = size.Height, T = size.Thick;
  const bool horizontal = strip == RulerStrip::Horizontal;
  switch (layout) {
    case csTopLeft:
      return horizontal ? RulerPoint{pos + 3, 1} : RulerPoint{1, pos + 2};
    case csBottomLeft:
      return horizontal ? RulerPoint{pos + 3, H - th - 1} : RulerPoint{1, pos - th - 2};
    case csBottomRight:
      // Here labels are centred on their tick instead of standing beside it, which is why
      // PlaceStrip sets ClearLabels for this layout: a boxed label would cover the tick line.
      // Halves are truncated, so a 15-pixel label starts 7 pixels before pos.
      return horizontal ? RulerPoint{pos - tw / 2, H - th - 1} : RulerPoint{W - T + 1, pos - th / 2};
  }
  return {0, 0};
}

std::optional<MarkerLines> PlaceMarkers(TCoordinateSystem layout, const RulerSize& size, std::int64_t hx,
                                        std::int64_t vy) {
  const std::int64_t W = size.Width, H = size.Height, T = size.Thick;
  switch (layout) {
    case csTopLeft:
      return MarkerLines{{{T + hx, 0}, {T + hx, T - 1}}, {{0, T + vy}, {T - 1, T + vy}}};
    case csBottomLeft:
      // The vertical offset is subtracted because values grow upwards from H - 1 - T, the same
      // origin PlaceStrip gives the run.
      return MarkerLines{{{T + hx, H - 1 - T}, {T + hx, H - 1}}, {{0, H - 1 - T - vy}, {T - 1, H - 1 - T - vy}}};
    case csBottomRight:
      return MarkerLines{{{hx, H - 1 - T}, {hx, H - 1}}, {{W - T, H - 1 - T - vy}, {W - 1, H - 1 - T - vy}}};
  }
  return std::nullopt;
}

std::optional<std::int64_t> MarkerOffset(std::int32_t p, std::int32_t start, double zoom) {
  // Both operands are widened before the subtraction, so distant 32-bit values cannot overflow.
  // floor keeps rounding in one direction on both sides of the start: at zoom 1.5, 5 pixels past
  // it gives 7, and 1 pixel before it gives -2.
  const double offset = std::floor((static_cast<double>(p) - static_cast<double>(start)) * zoom);
  // Must come before the conversion: clamp passes a NaN through, and converting one to an integer
  // is undefined. An infinite offset is no NaN and is clamped to the limit.
  if (std::isnan(offset)) return std::nullopt;
  return static_cast<std::int64_t>(std::clamp(offset, -kMarkerLimit, kMarkerLimit));
}

// Clamping before the cast keeps the value within int.
int DeviceCoord(std::int64_t v) { return static_cast<int>(std::clamp(v, -kDeviceLimit, kDeviceLimit)); }

}  // namespace kelvra
