#pragma once
// Pictures of lines drawn with the host's pens (geometric, one pixel wide, flat ends) mark
// with '+' the end point of each line that is neither horizontal nor vertical. Real GDI
// paints that point with such a pen; the stand-in draws the pen like a cosmetic one, which
// leaves every end point out. WithDiagonalEnds gives the picture this build draws.
#include <algorithm>
#include <string>

namespace kelvra::test {

inline std::string WithDiagonalEnds(std::string picture) {
#ifdef _WIN32
  constexpr char kEnd = '#';
#else
  constexpr char kEnd = '.';
#endif
  std::replace(picture.begin(), picture.end(), '+', kEnd);
  return picture;
}

}  // namespace kelvra::test
