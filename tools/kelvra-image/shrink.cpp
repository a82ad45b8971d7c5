/*
 * Scales a picture down in two passes while its rows arrive. Add first filters a source row across
 * into filtered_, then adds it, weighted, to each output row it overlaps; Finish rounds a
 * completed row and hands it to the callback. Source rows must come in order, since their position
 * is counted here, not passed in.
 */
#include "shrink.h"

#include <algorithm>

namespace kelvra::tool {

namespace {
constexpr int kChannels = 3;
}

RowShrinker::RowShrinker(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : x_(fromWidth, toWidth),
      y_(fromHeight, toHeight),
      fromHeight_(fromHeight),
      filtered_(std::size_t(toWidth) * kChannels),
      encoded_(std::size_t(toWidth) * kChannels) {
  for (Pending& p : rows_) p.sum.resize(filtered_.size());
}

bool RowShrinker::Add(const std::uint8_t* rgb, const RowOut& out) {
  if (nextSource_ >= fromHeight_) return false;
  const int sy = nextSource_++;
  // Horizontal pass, summed in source order from 0 as the toolkit sums.
  double* f = filtered_.data();
  for (const imaging::Footprint& fp : x_.footprints) {
    double acc[kChannels] = {};
    const std::uint8_t* p = rgb + std::size_t(fp.first) * kChannels;
    const double* w = &x_.weights[fp.weights];
    for (int k = 0; k < fp.count; ++k, p += kChannels) {
      acc[0] += w[k] * p[0];
      acc[1] += w[k] * p[1];
      acc[2] += w[k] * p[2];
    }
    *f++ = acc[0], *f++ = acc[1], *f++ = acc[2];
  }
  // Vertical pass: a source row falls in at most two output rows when shrinking, the
  // first of which may end with it.
  const int toHeight = int(y_.footprints.size());
  // Starts one row before the proportional estimate, and the checks below skip rows already ended.
  // From 10 rows to 4, source row 5 estimates 2 and starts at 1. The 64-bit product avoids
  // overflow.
  for (int y = std::max(0, int(std::int64_t(sy) * toHeight / fromHeight_) - 1); y < toHeight; ++y) {
    const imaging::Footprint& fp = y_.footprints[std::size_t(y)];
    if (fp.first > sy) break;
    if (fp.first + fp.count <= sy) continue;
    // Neighbouring output rows differ in their lowest bit, so two open at once never share a slot;
    // a slot is cleared when a new row claims it.
    Pending& row = rows_[y & 1];
    if (row.y != y) {
      row.y = y;
      std::fill(row.sum.begin(), row.sum.end(), 0.0);
    }
    const double w = y_.weights[fp.weights + std::size_t(sy - fp.first)];
    for (std::size_t i = 0; i < row.sum.size(); ++i) row.sum[i] += w * filtered_[i];
    if (fp.first + fp.count - 1 == sy && !Finish(row, out)) return false;
  }
  return true;
}

bool RowShrinker::Finish(Pending& row, const RowOut& out) {
  // Adding 0.5 before truncating rounds to nearest, and the cap keeps a sum slightly above 255
  // from wrapping to 0.
  for (std::size_t i = 0; i < encoded_.size(); ++i)
    encoded_[i] = static_cast<std::uint8_t>(std::min(255u, std::uint32_t(row.sum[i] + 0.5)));
  return out(row.y, encoded_.data());
}

}  // namespace kelvra::tool
