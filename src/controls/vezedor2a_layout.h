#pragma once
// Internal to controls/.
// Where the ruler's two strips, their ticks, labels and position markers go in each of
// the three corner layouts. Coordinates are 64-bit, so that any Width, Height and Thick
// give defined results; DeviceCoord brings them into the range drawing accepts.
//
//   csTopLeft      horizontal strip (T, 0, W, T), values rightwards from x = T;
//                  vertical strip (0, T, T, H), values downwards from y = T
//   csBottomLeft   horizontal strip (T, H - T, W, H), rightwards from x = T;
//                  vertical strip (0, 0, T, H - T), upwards from y = H - 1 - T
//   csBottomRight  horizontal strip (0, H - T, W - T, H), leftwards from x = W - T;
//                  vertical strip (W - T, 0, W, H - T), upwards from y = H - 1 - T
//
// A tick runs across its strip from the inner edge (facing the document view) towards
// the outer edge, stopping (T / d) * class pixels short of it.
#include <array>
#include <cstdint>
#include <optional>

#include "controls/vezedor2a_scale.h"
#include "utils/kvutils.h"

namespace kelvra {

enum class RulerStrip { Horizontal, Vertical };

struct RulerPoint {
  std::int64_t x;
  std::int64_t y;
  friend bool operator==(const RulerPoint&, const RulerPoint&) = default;
};

struct RulerSize {
  std::int64_t Width;   // W
  std::int64_t Height;  // H
  std::int64_t Thick;   // T
};

struct StripPlacement {
  std::int64_t Left, Top, Right, Bottom;  // filled white
  std::array<RulerPoint, 5> Frame;        // outlined in black, as one polyline
  RulerRun Run;
  bool AlongX;            // ticks are vertical lines at x = position (the horizontal strip)
  std::int64_t Inner;     // across the strip: a tick's inner end
  std::int64_t Outer;     // across the strip: the outer edge a tick's length counts from
  int OuterSign;          // +1 when the outer edge is at 0, -1 when at W or H
  bool ClearLabels;       // labels over the ticks (clear brush) rather than boxed in white
};

// The strip's placement; none for a coordinate system outside the three layouts.
std::optional<StripPlacement> PlaceStrip(TCoordinateSystem layout, RulerStrip strip, const RulerSize& size);

// A tick's two ends: the inner end, then the outer end for a length of (T / d) * class.
struct TickEnds {
  RulerPoint Inner;
  RulerPoint Outer;
};
TickEnds PlaceTick(const StripPlacement& placement, const RulerSize& size, int lengthDivisor, const RulerTick& tick);

// The top-left corner of a label tw x th pixels for the tick at pos.
RulerPoint PlaceLabel(TCoordinateSystem layout, RulerStrip strip, const RulerSize& size, std::int64_t pos,
                      std::int64_t tw, std::int64_t th);

// The position markers for offsets hx and vy (pixels from each strip's start, unmirrored):
// one line across each strip, from From towards To (To itself left out, as LineTo does).
struct MarkerLine {
  RulerPoint From;
  RulerPoint To;
};
struct MarkerLines {
  MarkerLine Horizontal;
  MarkerLine Vertical;
};
std::optional<MarkerLines> PlaceMarkers(TCoordinateSystem layout, const RulerSize& size, std::int64_t hx,
                                        std::int64_t vy);

// floor((p - start) * zoom) for a marker; none when zoom makes it no number. The result
// is held to +-2^40, far outside any control, so later sums stay inside 64 bits.
std::optional<std::int64_t> MarkerOffset(std::int32_t p, std::int32_t start, double zoom);

// A coordinate for the canvas: values beyond +-2^26 are pulled in to that bound. The
// ruler draws only horizontal and vertical lines and rectangles, so this leaves every
// pixel of a surface smaller than 2^26 as it was, and the drawing calls never overflow.
int DeviceCoord(std::int64_t v);

}  // namespace kelvra
