#include "host/arrowpath.h"

#include "platform/int128.h"

namespace kelvra {

namespace {

using Wide = Int128;

// Coordinates are taken within +-2^30 and the tolerance within 0..2^15, so that every
// product below fits 127 bits: the test is exact and cannot overflow on any input.
Wide Bound(std::int32_t v, std::int32_t limit) { return v < -limit ? -limit : (v > limit ? limit : v); }
constexpr std::int32_t kCoordLimit = 1 << 30;

}  // namespace

bool NearSegment(win32::POINT a, win32::POINT b, std::int32_t x, std::int32_t y, std::int32_t tolerance) {
  // With d = b - a and p = (x, y) - a: beyond the ends (p.d <= 0 or p.d >= d.d) the
  // nearest point is an end; between them the distance to the line is |p x d| / |d|, so
  // the test is |p x d|^2 <= tolerance^2 |d|^2.
  const Wide ax = Bound(a.x, kCoordLimit), ay = Bound(a.y, kCoordLimit);
  const Wide bx = Bound(b.x, kCoordLimit), by = Bound(b.y, kCoordLimit);
  const Wide cx = Bound(x, kCoordLimit), cy = Bound(y, kCoordLimit);
  const Wide tol = tolerance < 0 ? 0 : Bound(tolerance, 1 << 15);
  const Wide dx = bx - ax, dy = by - ay;
  const Wide px = cx - ax, py = cy - ay;
  const Wide tol2 = tol * tol;
  const Wide dd = dx * dx + dy * dy;
  const Wide pd = px * dx + py * dy;
  if (dd == 0 || pd <= 0) return px * px + py * py <= tol2;
  if (pd >= dd) {
    const Wide qx = cx - bx, qy = cy - by;
    return qx * qx + qy * qy <= tol2;
  }
  const Wide cross = px * dy - py * dx;
  return cross * cross <= tol2 * dd;
}

bool NearPath(std::span<const win32::POINT> path, std::int32_t x, std::int32_t y, std::int32_t tolerance) {
  if (path.size() == 1) return NearSegment(path[0], path[0], x, y, tolerance);
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (NearSegment(path[i - 1], path[i], x, y, tolerance)) return true;
  }
  return false;
}

}  // namespace kelvra
