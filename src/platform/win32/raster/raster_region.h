#pragma once
// Internal to the software GDI: shapes as sets of pixels. A SpanSet collects spans from
// several pieces (the bodies, caps and joins of a wide line) and hands out their union,
// so that a raster operation changes each pixel of a primitive once.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/win32/raster/raster_spans.h"

namespace win32::raster {

struct PointD {
  double x;
  double y;
};

class SpanSet {
 public:
  // The span storage comes from a per-thread pool, so drawing does not allocate once warm.
  SpanSet();
  ~SpanSet();
  SpanSet(const SpanSet&) = delete;
  SpanSet& operator=(const SpanSet&) = delete;

  // From here on, keeps only rows top..bottom-1. Callers pass the rows the clip can
  // reach, so a shape far larger than the device costs what its visible rows cost and
  // paints the same pixels (a record may hold a box of 2^27 rows).
  void LimitRows(int top, int bottom) {
    limitTop_ = top;
    limitBottom_ = bottom;
  }

  void Add(int y, int x0, int x1) {
    if (x0 < x1 && y >= limitTop_ && y < limitBottom_) spans_.push_back({y, x0, x1});
  }

  struct Item {
    int y, x0, x1;
  };
  void AddRect(int left, int top, int right, int bottom);
  // A convex polygon, sampled at pixel centres (integer coordinates): a pixel is in when
  // its centre is inside, or on a left or top edge.
  void AddConvexPolygon(const PointD* pts, int count);
  // The filled GDI ellipse in the box (left, top, right, bottom), as Ellipse paints it.
  void AddEllipse(int left, int top, int right, int bottom);
  bool Empty() const { return spans_.empty(); }
  // Removes every pixel that `other` holds.
  void Subtract(SpanSet& other);
  // Writes the union of all spans once, and empties the set.
  void Emit(SpanSink& sink);

 private:
  // Sorts by row and column and merges touching spans.
  void Normalize();

 public:

 private:
  std::unique_ptr<std::vector<Item>> storage_;
  std::vector<Item>& spans_;
  int limitTop_ = std::numeric_limits<int>::min();
  int limitBottom_ = std::numeric_limits<int>::max();
};

// The outline rows of Ellipse(left, top, right, bottom), for boxes at least 3x3: for each
// row from top, the left run [x0, x1] (inclusive) and the right run mirrored about the
// centre. Rows the outline does not reach have x0 > x1. The walk is an integer error-term
// ellipse over the diameters w-1 and h-1.
struct EllipseRow {
  int y;
  int leftFrom, leftTo;    // inclusive
  int rightFrom, rightTo;  // inclusive
};
std::vector<EllipseRow> EllipseOutline(int left, int top, int right, int bottom);

// One step of that walk: the left outline pixel x on the rows going up (yUp) and down
// (yDown) from the middle; the right side is the mirror image. The steps run from the
// middle rows out to the top and bottom.
struct EllipseStep {
  int x, yUp, yDown;
};
std::vector<EllipseStep> EllipseSteps(int left, int top, int right, int bottom);

// The outline as a pen walks it, for styled pens: counter-clockwise on the screen from the
// right end of the middle row (the upper middle row for an even height), as four quarter
// arcs of the walk's steps. Where quarters share pixels (the middle row of an odd height,
// the centre column of an odd width) the walk passes them twice; only a repeat of the
// pixel just visited, and the return to the start, are left out.
struct PixelXY {
  int x, y;
};
std::vector<PixelXY> EllipsePath(int left, int top, int right, int bottom);

// Diameters above this are not drawn: the error terms would not fit in 64 bits.
inline constexpr int kMaxEllipseDiameter = 1 << 18;

}  // namespace win32::raster
