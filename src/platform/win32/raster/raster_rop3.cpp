// The ternary raster operation evaluator.
#include "platform/win32/raster/raster_rop3.h"

namespace win32::raster {

// The result does not depend on s when swapping s leaves the table alone: bits with s=1
// (mask 0xCC) equal the bits with s=0 (mask 0x33) shifted up by 2.
bool Rop3UsesSource(DWORD rop) {
  std::uint8_t c = Rop3Code(rop);
  return ((c >> 2) & 0x33) != (c & 0x33);
}

bool Rop3UsesPattern(DWORD rop) {
  std::uint8_t c = Rop3Code(rop);
  return ((c >> 4) & 0x0F) != (c & 0x0F);
}

int Rop3ToRop2(DWORD rop) {
  std::uint8_t c = Rop3Code(rop);
  int table = 0;  // ROP2 truth table: bit (2p + d)
  for (int p = 0; p < 2; ++p)
    for (int d = 0; d < 2; ++d)
      if ((c >> (4 * p + d)) & 1) table |= 1 << (2 * p + d);
  return table + 1;
}

void ApplyRop3(std::uint8_t code, std::uint32_t pattern, const std::uint32_t* src, std::uint32_t* dst, int n,
               std::uint32_t allBits) {
  switch (code) {
    case 0xCC:  // SRCCOPY
      for (int i = 0; i < n; ++i) dst[i] = src[i];
      return;
    case 0x88:  // SRCAND
      for (int i = 0; i < n; ++i) dst[i] &= src[i];
      return;
    case 0xEE:  // SRCPAINT
      for (int i = 0; i < n; ++i) dst[i] |= src[i];
      return;
    case 0x66:  // SRCINVERT
      for (int i = 0; i < n; ++i) dst[i] ^= src[i];
      return;
    case 0x33:  // NOTSRCCOPY
      for (int i = 0; i < n; ++i) dst[i] = ~src[i] & allBits;
      return;
    default: break;
  }
  // With the pattern fixed, each pattern bit selects one of two functions of (s, d):
  // the high nibble of the table where p = 1, the low one where p = 0.
  auto all = [](unsigned bit) -> std::uint32_t { return bit ? 0xFFFFFFFFu : 0u; };
  std::uint32_t m[4];  // per (s, d) minterm: the result bits
  for (unsigned sd = 0; sd < 4; ++sd)
    m[sd] = (pattern & all((code >> (4 + sd)) & 1)) | (~pattern & all((code >> sd) & 1));
  for (int i = 0; i < n; ++i) {
    std::uint32_t s = src[i], d = dst[i];
    dst[i] = ((~s & ~d & m[0]) | (~s & d & m[1]) | (s & ~d & m[2]) | (s & d & m[3])) & allBits;
  }
}

}  // namespace win32::raster
