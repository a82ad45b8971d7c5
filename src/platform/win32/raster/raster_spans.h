#pragma once
// Internal to the software GDI. Shapes are turned into horizontal spans; a SpanSink cuts
// each span to the clip rectangles and hands it to the writer of the surface's format,
// chosen once. Every binary raster operation is one formula on pixel values:
// D' = (D & and) ^ xor, with the masks worked out from the ROP2 code and the pen or brush
// pixel once per primitive.
#include <cstdint>
#include <vector>

#include "platform/win32/raster/raster_surface.h"

namespace win32::raster {

struct RopMasks {
  std::uint32_t andMask = 0;
  std::uint32_t xorMask = 0;

  bool IsNop(std::uint32_t allBits) const { return xorMask == 0 && (andMask & allBits) == allBits; }
};

// rop2 is R2_BLACK..R2_WHITE; pixel the pen or brush pixel value; allBits the format's
// PixelMask.
RopMasks Rop2Masks(int rop2, std::uint32_t pixel, std::uint32_t allBits);
// Masks that simply store the pixel (R2_COPYPEN).
inline RopMasks CopyMasks(std::uint32_t pixel) { return {0, pixel}; }

// Applies the masks to pixels [x0, x1) of row y. Preconditions: 0 <= x0 < x1 <= width,
// 0 <= y < height (callers clip).
using SpanWriter = void (*)(const Surface& s, int y, int x0, int x1, RopMasks m);
SpanWriter SpanWriterFor(PixelFormat f);

// Receives spans in device coordinates, clips them and writes them.
class SpanSink {
 public:
  SpanSink(const Surface& surface, const std::vector<RECT>& clip, RopMasks masks);

  // Pixels [x0, x1) of row y (x1 <= x0 is nothing).
  void Span(int y, int x0, int x1);
  // Columns left..right-1, rows top..bottom-1.
  void Fill(const RECT& r);
  bool Empty() const { return clip_.empty(); }
  const RECT& Bounds() const { return bounds_; }

 private:
  const Surface& surface_;
  const std::vector<RECT>& clip_;
  RECT bounds_;
  RopMasks masks_;
  SpanWriter write_;
};

}  // namespace win32::raster
