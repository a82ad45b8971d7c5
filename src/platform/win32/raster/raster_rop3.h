#pragma once
// Internal to the software GDI: ternary raster operations. Bits 16..23 of a ROP code are
// a truth table; bit (4p + 2s + d) is the result for pattern bit p, source bit s and
// destination bit d. The evaluator works on whole pixel values at once.
#include <cstdint>

#include "platform/win32/windef.h"

namespace win32::raster {

inline std::uint8_t Rop3Code(DWORD rop) { return static_cast<std::uint8_t>(rop >> 16); }
bool Rop3UsesSource(DWORD rop);
bool Rop3UsesPattern(DWORD rop);
// For an operation without a source: the ROP2 code (R2_BLACK..R2_WHITE) doing the same.
int Rop3ToRop2(DWORD rop);

// dst[i] = rop(pattern, src[i], dst[i]) for n pixels, masked to allBits.
void ApplyRop3(std::uint8_t code, std::uint32_t pattern, const std::uint32_t* src, std::uint32_t* dst, int n,
               std::uint32_t allBits);

}  // namespace win32::raster
