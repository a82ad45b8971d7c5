#pragma once
// Scaling a picture down as its rows come, with the imaging toolkit's resampling resize
// (a box filter: each new pixel the average of the old area it covers, weighted by how
// much of each old pixel lies inside) and the same arithmetic, so the result is the
// toolkit's to the bit. Holds two output rows and one filtered input row, never the
// picture.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/imaging/areaaxis.h"

namespace kelvra::tool {

class RowShrinker {
 public:
  // Receives output row y (3 × toWidth bytes) once it is complete, in order; returns false
  // to stop.
  using RowOut = std::function<bool(int y, const std::uint8_t* rgb)>;

  // Sizes at least 1, each no larger than its source side.
  RowShrinker(int fromWidth, int fromHeight, int toWidth, int toHeight);

  // Source rows in order from the top, 3 × fromWidth bytes each (any three channels).
  bool Add(const std::uint8_t* rgb, const RowOut& out);

 private:
  struct Pending {
    int y = -1;
    std::vector<double> sum;
  };

  bool Finish(Pending& row, const RowOut& out);

  imaging::AreaAxis x_;
  imaging::AreaAxis y_;
  int fromHeight_;
  int nextSource_ = 0;
  std::vector<double> filtered_;
  Pending rows_[2];
  std::vector<std::uint8_t> encoded_;
};

}  // namespace kelvra::tool
