// Cosmetic (1-pixel) lines.
//
// A segment from (x0,y0) to (x1,y1) paints n = max(|dx|,|dy|) pixels k = 0..n-1. Pixel k
// is k steps along the major axis; its minor coordinate is start + k*dm/n rounded to
// nearest with exact halves going to the smaller coordinate:
//   minor(k) = start + ceil((2*k*dm - n) / (2n)).
// This is symmetric, so A->B and B->A differ only in the left-out end. A solid geometric
// pen of width 1 paints k = n too on a slanted segment: the formula gives the end point.
// The quotient is
// stepped incrementally (the remainder stays in (-2n, 0]); only the range of k that can
// reach the clip box is walked, and the sink cuts each span exactly.
#include <algorithm>
#include <cstdlib>

#include "platform/win32/gdi/gdi_draw.h"

namespace win32::gdi {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

class SegmentPainter {
 public:
  SegmentPainter(DeviceContext& dc, const PenPlan& pen, raster::SpanSet* collect)
      : pen_(pen),
        collect_(collect),
        ink_(dc.Surface(), dc.DeviceClip(), pen.ink),
        gap_(dc.Surface(), dc.DeviceClip(), pen.gap),
        bounds_(ink_.Bounds()) {
    for (int v : pen.pattern) total_ += v;
    cursor_.pattern = &pen.pattern;
  }

  bool Empty() const { return ink_.Empty(); }

  void Paint(POINT a, POINT b, std::int64_t phase) {
    std::int64_t dx = std::int64_t{b.x} - a.x, dy = std::int64_t{b.y} - a.y;
    std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    std::int64_t major0 = xMajor ? a.x : a.y, minor0 = xMajor ? a.y : a.x;
    std::int64_t step = (xMajor ? dx : dy) > 0 ? 1 : -1;
    std::int64_t dm = xMajor ? dy : dx;
    std::int64_t lo = xMajor ? bounds_.left : bounds_.top, hi = xMajor ? bounds_.right : bounds_.bottom;
    std::int64_t mlo = xMajor ? bounds_.top : bounds_.left, mhi = xMajor ? bounds_.bottom : bounds_.right;

    // k range whose major coordinate is inside [lo, hi).
    std::int64_t kFrom = 0, kTo = pen_.slantedEnds && dm != 0 ? n + 1 : n;
    if (step > 0) {
      kFrom = std::max(kFrom, lo - major0);
      kTo = std::min(kTo, hi - major0);
    } else {
      kFrom = std::max(kFrom, major0 - hi + 1);
      kTo = std::min(kTo, major0 - lo + 1);
    }
    // And, with a pixel of slack, whose minor coordinate can be inside [mlo, mhi).
    if (dm == 0) {
      if (minor0 < mlo || minor0 >= mhi) return;
    } else {
      std::int64_t t0 = (mlo - 1 - minor0) * n, t1 = (mhi + 1 - minor0) * n;
      std::int64_t k0 = dm > 0 ? FloorDiv(t0, dm) : FloorDiv(-t1, -dm);
      std::int64_t k1 = dm > 0 ? CeilDiv(t1, dm) : CeilDiv(-t0, -dm);
      kFrom = std::max(kFrom, k0);
      kTo = std::min(kTo, k1 + 1);
    }
    if (kFrom >= kTo) return;

    bool styled = total_ > 0;
    if (styled) cursor_.Seek(phase + kFrom, total_);

    if (!styled && dm == 0) {  // a solid horizontal or vertical run is a rectangle
      std::int64_t m0 = major0 + step * kFrom, m1 = major0 + step * (kTo - 1);
      std::int64_t first = std::min(m0, m1), last = std::max(m0, m1);
      RECT r = xMajor ? RECT{static_cast<LONG>(first), static_cast<LONG>(minor0), static_cast<LONG>(last + 1),
                             static_cast<LONG>(minor0 + 1)}
                      : RECT{static_cast<LONG>(minor0), static_cast<LONG>(first), static_cast<LONG>(minor0 + 1),
                             static_cast<LONG>(last + 1)};
      if (collect_) {
        collect_->AddRect(r.left, r.top, r.right, r.bottom);
      } else {
        ink_.Fill(r);
      }
      return;
    }

    std::int64_t twoN = 2 * n;
    std::int64_t num = 2 * kFrom * dm - n;
    std::int64_t q = CeilDiv(num, twoN);
    std::int64_t rem = num - q * twoN;  // in (-2n, 0]
    // Runs of pixels on one row with the same ink/gap state become one span.
    bool haveRun = false;
    bool runOn = true;
    std::int64_t runRow = 0, runFrom = 0, runTo = 0;
    auto flush = [&] {
      if (!haveRun) return;
      const auto row = static_cast<int>(runRow), from = static_cast<int>(runFrom), to = static_cast<int>(runTo + 1);
      if (!runOn) {
        if (pen_.paintGaps && !collect_) gap_.Span(row, from, to);
      } else if (collect_) {
        collect_->Add(row, from, to);
      } else {
        ink_.Span(row, from, to);
      }
      haveRun = false;
    };
    for (std::int64_t k = kFrom; k < kTo; ++k) {
      std::int64_t major = major0 + step * k, minor = minor0 + q;
      bool on = !styled || cursor_.On();
      std::int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
      if (haveRun && y == runRow && on == runOn && (x == runTo + 1 || x == runFrom - 1)) {
        runFrom = std::min(runFrom, x);
        runTo = std::max(runTo, x);
      } else {
        flush();
        haveRun = true;
        runOn = on;
        runRow = y;
        runFrom = runTo = x;
      }
      if (styled) cursor_.Step();
      rem += 2 * dm;
      if (rem > 0) {
        ++q;
        rem -= twoN;
      } else if (rem <= -twoN) {
        --q;
        rem += twoN;
      }
    }
    flush();
  }

  int Total() const { return total_; }

 private:
  const PenPlan& pen_;
  raster::SpanSet* collect_;
  raster::SpanSink ink_;
  raster::SpanSink gap_;
  RECT bounds_;
  int total_ = 0;
  PatternCursor cursor_;
};

}  // namespace

void StrokeCosmetic(DeviceContext& dc, const PenPlan& pen, const POINT* pts, int n, int& phase,
                    raster::SpanSet* collect) {
  SegmentPainter painter(dc, pen, collect);
  for (int i = 0; i + 1 < n; ++i) {
    if (!painter.Empty()) painter.Paint(pts[i], pts[i + 1], phase);
    if (painter.Total() > 0) {
      std::int64_t len = std::max(std::llabs(std::int64_t{pts[i + 1].x} - pts[i].x),
                                  std::llabs(std::int64_t{pts[i + 1].y} - pts[i].y));
      phase = static_cast<int>((phase + len) % painter.Total());
    }
  }
}

}  // namespace win32::gdi
