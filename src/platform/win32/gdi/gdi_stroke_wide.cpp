// Wide (geometric) pens. Each piece of the stroke is a convex polygon sampled at pixel
// centres (left and top edges in, right and bottom edges out). A horizontal line of width
// w covers rows y - w/2 .. y - w/2 + w - 1 (the extra row of an even width lands above),
// and a flat-capped body covers columns min..max-1 whatever the direction; square caps
// extend by w/2 pixels (integer). A slanted body has whole-pixel corners: the segment's
// ends moved by integer offsets across it (and, for square caps, along it), see
// SideOffsets. Round caps and joins are the filled w x w ellipse boxed at
// (x - w/2, y - w/2). Dashes run on along the path; each is stroked as its own polyline
// (StrokeDashed).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/int128.h"
#include "platform/win32/gdi/gdi_draw.h"

namespace win32::gdi {

using raster::PointD;

void AddDisc(raster::SpanSet& out, int x, int y, int w) {
  int l = x - w / 2, t = y - w / 2;
  out.AddEllipse(l, t, l + w, t + w);
}

namespace {

constexpr double kMiterLimit = 10.0;

struct Segment {
  PointD a, b;
  PointD u;  // unit direction
  double length;
  std::int64_t dx, dy;  // the whole-pixel direction, for the slanted body's offsets
};

using Wide = kelvra::Int128;

// The smallest k >= 0 with k * k * den > num: the whole number just above sqrt(num / den).
std::int64_t JustAbove(Wide num, Wide den) {
  auto k = static_cast<std::int64_t>(std::sqrt(num.ToLongDouble() / den.ToLongDouble()));
  while (k > 0 && Wide{k} * Wide{k} * den > num) --k;
  while (Wide{k} * Wide{k} * den <= num) ++k;
  return k;
}

std::int64_t Sign(std::int64_t v) { return (v > 0) - (v < 0); }

// num / den rounded to the nearest whole number, halves away from zero (den != 0; the
// quotient fits 64 bits).
std::int64_t RoundedQuotient(Wide num, Wide den) {
  if (den < Wide{0}) num = -num, den = -den;
  bool negative = num < Wide{0};
  if (negative) num = -num;
  // The largest k with (2k - 1) * den <= 2 * num, from an estimate.
  auto k = static_cast<std::int64_t>(std::floor(num.ToLongDouble() / den.ToLongDouble() + 0.5L));
  while (k > 0 && Wide{2 * k - 1} * den > Wide{2} * num) --k;
  while (Wide{2 * k + 1} * den <= Wide{2} * num) ++k;
  return negative ? -k : k;
}

// A polygon of up to 8 corners (concave or crossing itself), filled even-odd and sampled at
// pixel centres with the rule of SpanSet::AddConvexPolygon: in when inside, or on a left or
// top edge.
void AddPolygon(raster::SpanSet& out, const PointD* pts, int count) {  // count <= 8
  double minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < count; ++i) minY = std::min(minY, pts[i].y), maxY = std::max(maxY, pts[i].y);
  for (int y = static_cast<int>(std::ceil(minY)), end = static_cast<int>(std::ceil(maxY)); y < end; ++y) {
    double xs[8];
    int n = 0;
    for (int i = 0; i < count; ++i) {
      PointD a = pts[i], b = pts[(i + 1) % count];
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;  // edges own their top end, not their bottom end
      double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      int k = n++;
      for (; k > 0 && xs[k - 1] > x; --k) xs[k] = xs[k - 1];  // kept in order as they come
      xs[k] = x;
    }
    for (int i = 0; i + 1 < n; i += 2)
      out.Add(y, static_cast<int>(std::ceil(xs[i])), static_cast<int>(std::ceil(xs[i + 1])));
  }
}

struct Offset {
  std::int64_t x, y;
};

// The whole-pixel offsets of the two sides of a stroke of width w along the vector c
// (the segment's normal for its long sides, its direction for square caps); len2 is the
// squared length of c. Each component of the full width is rounded to the whole number
// just above |w * c| / |c|; one side (`plusFirst`: the +c side, else the -c side) gets
// the half width rounded the same way, and the other side the rest, so the two sides are
// always exactly the rounded full width apart.
void SideOffsets(std::int64_t cx, std::int64_t cy, int w, bool plusFirst, Offset& plus, Offset& minus) {
  Wide len2 = Wide{cx} * cx + Wide{cy} * cy, w2 = Wide{w} * w;
  Offset full{Sign(cx) * JustAbove(w2 * cx * cx, len2), Sign(cy) * JustAbove(w2 * cy * cy, len2)};
  Offset half{JustAbove(w2 * cx * cx, 4 * len2), JustAbove(w2 * cy * cy, 4 * len2)};
  if (plusFirst) {
    plus = {Sign(cx) * half.x, Sign(cy) * half.y};
    minus = {plus.x - full.x, plus.y - full.y};
  } else {
    minus = {-Sign(cx) * half.x, -Sign(cy) * half.y};
    plus = {minus.x + full.x, minus.y + full.y};
  }
}

class WideStroker {
 public:
  WideStroker(const PenPlan& pen, raster::SpanSet& out) : pen_(pen), out_(out), hw_(pen.width / 2.0) {}

  // The body of segment s from a to b (points on it), each end lengthened by its square
  // cap when capA / capB.
  void Body(const Segment& s, PointD a, PointD b, bool capA, bool capB) {
    double extA = capA ? CapExtension() : 0.0, extB = capB ? CapExtension() : 0.0;
    PointD u = s.u;
    if (u.x == 0 || u.y == 0) {  // axis-aligned: the same centre sampling, as a rectangle
      PointD a2{a.x - u.x * extA, a.y - u.y * extA}, b2{b.x + u.x * extB, b.y + u.y * extB};
      double x0 = std::min(a2.x, b2.x), x1 = std::max(a2.x, b2.x), y0 = std::min(a2.y, b2.y), y1 = std::max(a2.y, b2.y);
      if (u.y == 0) y0 -= hw_, y1 += hw_;
      if (u.x == 0) x0 -= hw_, x1 += hw_;
      out_.AddRect(static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)), static_cast<int>(std::ceil(x1)),
                   static_cast<int>(std::ceil(y1)));
      return;
    }
    // The side with the positive x offset gets the rounded half width; for the caps, the
    // end whose extension points down.
    Offset left, right, ahead, behind;
    SideOffsets(-s.dy, s.dx, pen_.width, -s.dy > 0, left, right);
    double ax = std::floor(a.x + 0.5), ay = std::floor(a.y + 0.5), bx = std::floor(b.x + 0.5), by = std::floor(b.y + 0.5);
    if (capA || capB) {
      SideOffsets(s.dx, s.dy, pen_.width, s.dy > 0, ahead, behind);
      if (capA && pen_.endCap == PS_ENDCAP_SQUARE) ax += static_cast<double>(behind.x), ay += static_cast<double>(behind.y);
      if (capB && pen_.endCap == PS_ENDCAP_SQUARE) bx += static_cast<double>(ahead.x), by += static_cast<double>(ahead.y);
    }
    auto at = [](double x, double y, Offset o) { return PointD{x + static_cast<double>(o.x), y + static_cast<double>(o.y)}; };
    PointD quad[4] = {at(ax, ay, left), at(bx, by, left), at(bx, by, right), at(ax, ay, right)};
    out_.AddConvexPolygon(quad, 4);
  }

  double CapExtension() const { return pen_.endCap == PS_ENDCAP_SQUARE ? static_cast<double>(pen_.width / 2) : 0.0; }

  void CapDisc(PointD p) {
    if (pen_.endCap == PS_ENDCAP_ROUND)
      AddDisc(out_, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), pen_.width);
  }

  // The whole-pixel offset of segment s's side facing `sign` times its normal (-dy, dx),
  // as its body uses it: for a horizontal or vertical segment the edge the centre sampling
  // puts at -w/2 or w - w/2.
  Offset SideOf(const Segment& s, double sign) const {
    if (s.u.x == 0 || s.u.y == 0) {
      double nx = -s.u.y * sign, ny = s.u.x * sign;
      auto edge = [&](double c) { return c > 0 ? pen_.width - pen_.width / 2 : c < 0 ? -(pen_.width / 2) : 0; };
      return {edge(nx), edge(ny)};
    }
    Offset left, right;
    SideOffsets(-s.dy, s.dx, pen_.width, -s.dy > 0, left, right);
    return sign > 0 ? left : right;
  }

  // The join at the vertex where segment a ends and segment b starts: the polygon a's
  // outer end corner, (miter) the miter point, b's outer start corner, a's inner end
  // corner, b's inner start corner, filled even-odd. A horizontal or vertical a ends, for
  // its join, at its last pixel (one pixel before the vertex). Where the two end edges
  // cross (a right angle, say) they are the polygon's diagonals and it is the quadrilateral
  // around them; where they do not (slight bends and near reversals) it is a bow tie, an
  // outer and an inner triangle meeting where its two crossing edges meet, and the pixels
  // between the edges near the vertex stay out (a line of them shows on the inner side
  // where no body covers it). Straight on between horizontal segments the bow tie keeps
  // one pixel, a's last column on the band's top row; it shows where a dash starts there.
  void Join(const Segment& a, const Segment& b) {
    PointD v = b.a, u1 = a.u, u2 = b.u;
    double cross = u1.x * u2.y - u1.y * u2.x;
    if (pen_.join == PS_JOIN_ROUND) {
      AddDisc(out_, static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)), pen_.width);
      return;
    }
    bool parallel = std::fabs(cross) < 1e-12;  // straight on or doubling back: no miter point
    double s = cross > 0 ? -1.0 : 1.0;  // the outer side of the turn
    PointD end = u1.x == 0 || u1.y == 0 ? PointD{v.x - u1.x, v.y - u1.y} : v;
    auto at = [](PointD p, Offset o) { return PointD{p.x + static_cast<double>(o.x), p.y + static_cast<double>(o.y)}; };
    PointD p1 = at(end, SideOf(a, s)), p2 = at(v, SideOf(b, s));
    PointD outline[5];
    int n = 0;
    outline[n++] = p1;
    if (pen_.join == PS_JOIN_MITER && !parallel && MiterPoint(a, b, p1, p2, outline[n])) ++n;
    outline[n++] = p2;
    outline[n++] = at(end, SideOf(a, -s));
    outline[n++] = at(v, SideOf(b, -s));
    AddPolygon(out_, outline, n);
  }

  // The miter point of the join of a and b: where the outer edges through the whole-pixel
  // corners p1 (of a) and p2 (of b) meet, exactly, rounded to the nearest pixel with halves
  // away from zero. False when it lies more than the miter limit times half the width from
  // the vertex (that distance taken in floating point: on an exact tie the reference goes
  // either way, as its own rounding falls).
  bool MiterPoint(const Segment& a, const Segment& b, PointD p1, PointD p2, PointD& m) const {
    PointD v = b.a, u1 = a.u, u2 = b.u;
    double t = ((p2.x - p1.x) * u2.y - (p2.y - p1.y) * u2.x) / (u1.x * u2.y - u1.y * u2.x);
    if (std::hypot(p1.x + u1.x * t - v.x, p1.y + u1.y * t - v.y) > kMiterLimit * hw_) return false;
    auto x1 = static_cast<std::int64_t>(p1.x), y1 = static_cast<std::int64_t>(p1.y);
    Wide den = Wide{a.dx} * b.dy - Wide{a.dy} * b.dx;
    Wide num = Wide{static_cast<std::int64_t>(p2.x) - x1} * b.dy - Wide{static_cast<std::int64_t>(p2.y) - y1} * b.dx;
    m = {static_cast<double>(RoundedQuotient(Wide{x1} * den + Wide{a.dx} * num, den)),
         static_cast<double>(RoundedQuotient(Wide{y1} * den + Wide{a.dy} * num, den))};
    return true;
  }

  // closesOnItself: a closed path whose last point is its first, so its closing segment
  // has no length.
  void Stroke(const std::vector<Segment>& segs, bool closed, bool closesOnItself) {
    if (pen_.pattern.empty()) {
      StrokeSolid(segs, closed);
    } else {
      StrokeDashed(segs, closed, closesOnItself);
    }
  }

 private:
  void StrokeSolid(const std::vector<Segment>& segs, bool closed) {
    std::size_t n = segs.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Segment& s = segs[i];
      bool first = i == 0 && !closed, last = i + 1 == n && !closed;
      Body(s, s.a, s.b, first, last);
      if (first) CapDisc(s.a);
      if (last) CapDisc(s.b);
      if (i + 1 < n || closed) Join(s, segs[(i + 1) % n]);
    }
  }

  // Each dash is stroked as its own polyline along the path: a cap at each end, a join at
  // every vertex it runs across. A pattern entry that begins exactly at a vertex begins on
  // the segment ending there: a dash starting at a vertex thus carries the join with that
  // segment, and a dot of no length there is drawn on it alone. On a closed path a dash
  // still running at the end goes on into the first dash across the starting point, unless
  // it is the first dash itself (the whole path one dash): that one keeps both its caps.
  // A closing segment of no length still takes a dash running into it, with a round join
  // (the one kind of join that needs no direction).
  void StrokeDashed(const std::vector<Segment>& segs, bool closed, bool closesOnItself) {
    bool merge = false;  // the last dash goes on into the first: found by a walk that draws nothing
    if (closed) {
      DashWalk dry = WalkDashes(segs, false, false);
      merge = dry.running && dry.firstEnded;
    }
    DashWalk walk = WalkDashes(segs, merge, true);
    const Segment& last = segs.back();
    if (walk.running && closesOnItself && pen_.join == PS_JOIN_ROUND)
      AddDisc(out_, static_cast<int>(std::lround(last.b.x)), static_cast<int>(std::lround(last.b.y)), pen_.width);
    if (merge) Join(last, segs[0]);
  }

  struct DashWalk {
    bool running = false;     // a dash runs on past the end of the path
    bool firstEnded = false;  // the first pattern entry ended on the path
  };

  // Runs the pattern along the path, drawing its dashes when `draw`; with `merge` the first
  // dash has no start cap and the last no end cap (they meet across the starting point).
  // Each segment takes its length cut to a whole number from the pattern (a diagonal step
  // of an ellipse outline counts 1); a dash running on to the next segment is drawn to the
  // segment's true end.
  DashWalk WalkDashes(const std::vector<Segment>& segs, bool merge, bool draw) {
    const std::vector<int>& pattern = pen_.pattern;
    std::size_t index = 0;
    double left = pattern[0];  // of the current entry
    DashWalk walk;             // walk.running: the dash of the previous segment goes on into this one
    for (std::size_t i = 0; i < segs.size(); ++i) {
      const Segment& s = segs[i];
      bool lastSegment = i + 1 == segs.size();
      if (walk.running && draw) Join(segs[i - 1], s);
      double pos = 0, length = std::floor(s.length);  // the pattern counts whole lengths
      for (;;) {
        bool on = index % 2 == 0;
        double end = pos + left;
        bool capStart = !walk.running && !(merge && i == 0 && pos == 0);
        if (end > length) {  // the entry goes on into the next segment
          if (on && draw) DashPiece(s, pos, s.length, capStart, lastSegment && !merge);
          walk.running = on;
          left = end - length;
          break;
        }
        if (on && draw) DashPiece(s, pos, end, capStart, true);
        walk.running = false;
        walk.firstEnded = true;
        pos = end;
        index = (index + 1) % pattern.size();
        left = pattern[index];
      }
    }
    return walk;
  }

  // The part of a dash on segment s from `from` to `to` along it, with its caps. Its ends
  // are whole pixels: the offset from the segment's start is cut towards zero in each
  // direction (the segment's own end stays exact).
  void DashPiece(const Segment& s, double from, double to, bool capFrom, bool capTo) {
    auto at = [&s](double t) {
      if (t >= s.length) return s.b;
      return PointD{s.a.x + std::trunc(s.u.x * t), s.a.y + std::trunc(s.u.y * t)};
    };
    PointD a = at(from), b = at(to);
    Body(s, a, b, capFrom, capTo);
    if (capFrom) CapDisc(a);
    if (capTo) CapDisc(b);
  }

  const PenPlan& pen_;
  raster::SpanSet& out_;
  double hw_;
};

}  // namespace

void StrokeWide(const PenPlan& pen, const POINT* pts, int n, bool closed, raster::SpanSet& out) {
  thread_local std::vector<Segment> segs;  // reused: drawing does not allocate once warm
  segs.clear();
  int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    POINT p = pts[i], q = pts[(i + 1) % n];
    if (p.x == q.x && p.y == q.y) continue;
    Segment s;
    s.a = {static_cast<double>(p.x), static_cast<double>(p.y)};
    s.b = {static_cast<double>(q.x), static_cast<double>(q.y)};
    double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    s.length = std::sqrt(dx * dx + dy * dy);
    s.u = {dx / s.length, dy / s.length};
    s.dx = std::int64_t{q.x} - p.x;
    s.dy = std::int64_t{q.y} - p.y;
    segs.push_back(s);
  }
  if (segs.empty()) {  // every point the same: a round cap still leaves its disc
    if (!closed && pen.endCap == PS_ENDCAP_ROUND) AddDisc(out, pts[0].x, pts[0].y, pen.width);
    return;
  }
  WideStroker stroker(pen, out);
  stroker.Stroke(segs, closed, closed && n > 1 && pts[n - 1].x == pts[0].x && pts[n - 1].y == pts[0].y);
}

}  // namespace win32::gdi
