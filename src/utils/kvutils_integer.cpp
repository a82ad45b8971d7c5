// gcd and KelVersion: integer helpers of the utility unit.
#include <cstdint>

#include "utils/kvutils.h"

namespace kelvra {

std::int32_t gcd(std::int32_t a, std::int32_t b) {
  // Unsigned magnitudes: |-2^31| fits in 32 unsigned bits, not in a signed int.
  auto magnitude = [](std::int32_t v) { return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v); };
  std::uint32_t x = magnitude(a);
  std::uint32_t y = magnitude(b);
  while (y != 0) {
    const std::uint32_t r = x % y;
    x = y;
    y = r;
  }
  return static_cast<std::int32_t>(x);
}

std::uint32_t KelVersion(char a, char b, std::uint16_t c) {
  return std::uint32_t(static_cast<unsigned char>(a)) | (std::uint32_t(static_cast<unsigned char>(b)) << 8) |
         (std::uint32_t(c) << 16);
}

}  // namespace kelvra
