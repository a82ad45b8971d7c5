#pragma once
// Internal to the software GDI: rows of pixel values, and translating pixel values from
// one surface's format to another's (through the colour they show; indexed targets take
// the nearest palette entry).
#include <cstdint>
#include <vector>

#include "platform/win32/raster/raster_surface.h"

namespace win32::raster {

// n pixel values of row y from column x. Preconditions: the range lies in the surface.
void ReadRow(const Surface& s, int x, int y, int n, std::uint32_t* out);
void WriteRow(const Surface& s, int x, int y, int n, const std::uint32_t* in);

class PixelTranslator {
 public:
  PixelTranslator(const Surface& from, const Surface& to);
  // True when values need no change (same format, or 24 and 32 bits, or equal palettes).
  bool Identity() const { return identity_; }
  void Translate(std::uint32_t* values, int n);
  std::uint32_t Translate(std::uint32_t v);

 private:
  const Surface& from_;
  const Surface& to_;
  bool identity_ = false;
  std::vector<std::uint32_t> table_;  // for indexed sources: value per index
  // Nearest-entry cache for indexed targets fed with direct colours.
  struct CacheEntry {
    COLORREF colour = 0xFFFFFFFF;
    std::uint32_t value = 0;
  };
  std::vector<CacheEntry> cache_;
};

}  // namespace win32::raster
