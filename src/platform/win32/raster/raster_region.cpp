// Pixel sets: span unions, convex polygons and GDI ellipses.
#include "platform/win32/raster/raster_region.h"

#include <algorithm>
#include <cmath>

namespace win32::raster {

namespace {

using Storage = std::unique_ptr<std::vector<SpanSet::Item>>;

// The pool is thread_local, so it needs no lock, and a vector goes back to the pool of the thread
// that destroys the set.
std::vector<Storage>& Pool() {
  thread_local std::vector<Storage> pool;
  return pool;
}

// A pooled vector arrives empty but with its old capacity, since ~SpanSet clears it before
// returning it.
Storage Acquire() {
  auto& pool = Pool();
  if (pool.empty()) return std::make_unique<std::vector<SpanSet::Item>>();
  Storage v = std::move(pool.back());
  pool.pop_back();
  return v;
}

}  // namespace

// spans_ is a reference into *storage_, so storage_ has to stay declared before it: members are
// initialised in declaration order.
SpanSet::SpanSet() : storage_(Acquire()), spans_(*storage_) {}

// At most 8 vectors are kept per thread. When the pool is full, storage_ still owns its vector and
// frees it.
SpanSet::~SpanSet() {
  spans_.clear();
  auto& pool = Pool();
  if (pool.size() < 8) pool.push_back(std::move(storage_));
}

// The rows are cut to the limits before the loop; Add would reject them too, but only after a
// visit to each one.
void SpanSet::AddRect(int left, int top, int right, int bottom) {
  for (int y = std::max(top, limitTop_), end = std::min(bottom, limitBottom_); y < end; ++y) Add(y, left, right);
}

void SpanSet::AddConvexPolygon(const PointD* pts, int count) {
  if (count < 3) return;
  double minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < count; ++i) minY = std::min(minY, pts[i].y), maxY = std::max(maxY, pts[i].y);
  // Rows whose centre lies in [minY, maxY).
  int yFrom = static_cast<int>(std::ceil(minY)), yTo = static_cast<int>(std::ceil(maxY));
  yFrom = std::max(yFrom, limitTop_);
  yTo = std::min(yTo, limitBottom_);
  for (int y = yFrom; y < yTo; ++y) {
    double left = 1e300, right = -1e300;
    for (int i = 0; i < count; ++i) {
      PointD a = pts[i], b = pts[(i + 1) % count];
      // A horizontal edge crosses no row and would make the division below divide by zero.
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;  // edges own their top end, not their bottom end
      double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    // No edge crossed this row, so the starting values are still in place.
    if (left > right) continue;
    // Centres x with left <= x < right.
    Add(y, static_cast<int>(std::ceil(left)), static_cast<int>(std::ceil(right)));
  }
}

// Both diameters count pixel steps, hence the -1. For the box (0, 0, 5, 5), a = b = 4 and the walk
// yields {x, yUp, yDown} = {0,2,2}, {0,1,3}, {1,0,4}, {2,0,4}. A row may get several steps. The
// products need 64 bits, so callers keep the diameters within kMaxEllipseDiameter.
std::vector<EllipseStep> EllipseSteps(int left, int top, int right, int bottom) {
  std::int64_t a = right - 1 - left, b = bottom - 1 - top;  // diameters
  std::int64_t b1 = b & 1;
  std::int64_t dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
  std::int64_t err = dx + dy + b1 * a * a;
  int x0 = left, x1 = right - 1;
  // An even height has two middle rows: with top = 0, b = 5 gives y0 = 3 and y1 = 2, while b = 4
  // gives 2 for both.
  int y0 = top + static_cast<int>((b + 1) / 2), y1 = y0 - static_cast<int>(b1);
  std::int64_t stepY = 8 * a * a, stepX = 8 * b * b;
  std::vector<EllipseStep> steps;
  do {
    steps.push_back({x0, y1, y0});
    // Both tests use the error from before this step, so one pass can move in y and x together;
    // rereading err after the y move would change the outline.
    std::int64_t e2 = 2 * err;
    if (e2 <= dy) {
      ++y0, --y1;
      dy += stepY;
      err += dy;
    }
    if (e2 >= dx) {
      ++x0, --x1;
      dx += stepX;
      err += dx;
    }
  } while (x0 <= x1 && y0 < bottom && y1 >= top);
  return steps;
}

std::vector<EllipseRow> EllipseOutline(int left, int top, int right, int bottom) {
  int rows = bottom - top;
  std::vector<EllipseRow> out(static_cast<std::size_t>(rows));
  // The run 1..0 is empty and marks a row that no step has reached yet.
  for (int i = 0; i < rows; ++i) out[static_cast<std::size_t>(i)] = {top + i, 1, 0, 1, 0};
  auto mark = [&](int y, int x) {
    EllipseRow& r = out[static_cast<std::size_t>(y - top)];
    if (r.leftFrom > r.leftTo) {
      r.leftFrom = r.leftTo = x;
    } else {
      r.leftFrom = std::min(r.leftFrom, x);
      r.leftTo = std::max(r.leftTo, x);
    }
  };
  for (const EllipseStep& s : EllipseSteps(left, top, right, bottom)) {
    mark(s.yUp, s.x);
    mark(s.yDown, s.x);
  }
  // Maps left to right - 1 and back. Mirroring reverses order, so the right run starts at the
  // image of leftTo.
  int mirror = left + right - 1;
  for (EllipseRow& r : out) {
    if (r.leftFrom > r.leftTo) continue;
    r.rightFrom = mirror - r.leftTo;
    r.rightTo = mirror - r.leftFrom;
    if (r.leftTo >= r.rightFrom) {  // the runs meet at the top and bottom
      r.leftTo = r.rightTo;
      // Leaves the right run empty, so no pixel is in both. In the 5x5 box the top row has left
      // run 1..2 and right run 2..3, which become 1..3 and an empty run.
      r.rightFrom = r.rightTo + 1;
    }
  }
  return out;
}

std::vector<PixelXY> EllipsePath(int left, int top, int right, int bottom) {
  std::vector<EllipseStep> steps = EllipseSteps(left, top, right, bottom);
  int mirror = left + right - 1;
  std::vector<PixelXY> out;
  out.reserve(steps.size() * 4);
  auto add = [&](int x, int y) {
    if (out.empty() || out.back().x != x || out.back().y != y) out.push_back({x, y});
  };
  for (auto it = steps.begin(); it != steps.end(); ++it) add(mirror - it->x, it->yUp);     // up the right
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) add(it->x, it->yUp);           // down to the left
  for (auto it = steps.begin(); it != steps.end(); ++it) add(it->x, it->yDown);           // on to the bottom
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) add(mirror - it->x, it->yDown);  // back up the right
  if (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y) out.pop_back();
  return out;
}

// Fills each row from the left run's start to the outer end of the right run. The + 1 turns the
// inclusive end into the exclusive one Add takes. Boxes at most two pixels wide or high are filled
// whole, and an empty box adds nothing.
void SpanSet::AddEllipse(int left, int top, int right, int bottom) {
  if (right - left <= 2 || bottom - top <= 2) {
    AddRect(left, top, right, bottom);
    return;
  }
  if (right - left > kMaxEllipseDiameter || bottom - top > kMaxEllipseDiameter) return;
  for (const EllipseRow& r : EllipseOutline(left, top, right, bottom)) {
    if (r.leftFrom > r.leftTo) continue;
    Add(r.y, r.leftFrom, std::max(r.leftTo, r.rightTo) + 1);
  }
}

// Compacts in place: out never overtakes i, so no unread span is overwritten. Touching spans merge
// as well, [0,5) and [5,8) becoming [0,8).
void SpanSet::Normalize() {
  std::sort(spans_.begin(), spans_.end(),
            [](const Item& p, const Item& q) { return p.y != q.y ? p.y < q.y : p.x0 < q.x0; });
  std::size_t out = 0;
  for (std::size_t i = 0; i < spans_.size();) {
    Item cur = spans_[i++];
    while (i < spans_.size() && spans_[i].y == cur.y && spans_[i].x0 <= cur.x1) cur.x1 = std::max(cur.x1, spans_[i++].x1);
    spans_[out++] = cur;
  }
  spans_.resize(out);
}

// Sorts and merges both sets, so other is reordered but keeps its pixels. j only moves forward,
// past finished rows; k restarts from j because one cut can reach several spans of a row. [0,10)
// minus [3,5) and [8,12) leaves [0,3) and [5,8).
void SpanSet::Subtract(SpanSet& other) {
  Normalize();
  other.Normalize();
  std::vector<Item> result;
  std::size_t j = 0;
  for (const Item& s : spans_) {
    while (j < other.spans_.size() && other.spans_[j].y < s.y) ++j;
    int from = s.x0;
    for (std::size_t k = j; k < other.spans_.size() && other.spans_[k].y == s.y && from < s.x1; ++k) {
      const Item& cut = other.spans_[k];
      if (cut.x1 <= from) continue;
      if (cut.x0 >= s.x1) break;
      if (cut.x0 > from) result.push_back({s.y, from, cut.x0});
      from = std::max(from, cut.x1);
    }
    if (from < s.x1) result.push_back({s.y, from, s.x1});
  }
  spans_ = std::move(result);
}

// The sink gets disjoint spans, rows ascending, so an inverting operation cannot undo itself where
// pieces overlap. The row limits stay in force afterwards.
void SpanSet::Emit(SpanSink& sink) {
  Normalize();
  for (const Item& s : spans_) sink.Span(s.y, s.x0, s.x1);
  spans_.clear();
}

}  // namespace win32::raster
