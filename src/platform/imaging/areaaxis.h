#pragma once
// Internal to the library and kelvra-image, which links its static form.
// The box filter of the resampling resize along one axis: which source pixels each
// destination pixel covers, and with what weights. Shared with callers that scale rows
// as they stream in, so that they average exactly as ResizeBitmap does.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

// The source pixels one destination pixel covers along an axis, and their weights.
struct Footprint {
  int first;
  int count;
  std::size_t weights;  // index of the first weight in AreaAxis::weights
};

// Destination pixel d covers the source interval [d·S/D, (d+1)·S/D). Measured in units
// of 1/D source pixel that is [d·S, (d+1)·S), and source pixel s is [s·D, (s+1)·D), so
// every overlap is an exact integer; dividing by S makes the weights of d sum to 1.
struct AreaAxis {
  AreaAxis(int src, int dst);

  std::vector<Footprint> footprints;
  std::vector<double> weights;
};

}  // namespace imaging
