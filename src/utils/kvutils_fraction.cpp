// TFraction: decimal digits are taken one at a time from the fractional part, each as
// floor(remainder * 10) with the product rounded to double, until a digit limit or an
// overflow guard stops; the first digit not taken rounds the last one half up.
#include <cmath>
#include <cstdint>

#include "utils/kvutils.h"

namespace kelvra {

namespace {

constexpr std::int32_t kMaxNumerator = 2147483647;
// The largest magnitude below 2^31: anything from 2^31 up has no 32-bit whole part.
constexpr double kWholeLimit = 2147483648.0;

}  // namespace

void TFraction::Value(double x) {
  if (std::isnan(x)) {
    Sign = plus;
    Numerator = 0;
    Denominator = 1;
    return;
  }
  if (x < 0) {
    Sign = minus;
    x = -x;
  } else {
    Sign = plus;
  }
  Denominator = 1;
  if (!(x < kWholeLimit)) {
    Numerator = kMaxNumerator;
    return;
  }
  const double whole = std::floor(x);
  Numerator = static_cast<std::int32_t>(whole);
  // x - floor(x) is exact in double, so the digits come from x itself.
  const std::int32_t next = Process(x - whole, 1);
  if (next >= 5 && Numerator < kMaxNumerator) ++Numerator;
  const std::int32_t g = gcd(Numerator, Denominator);
  Numerator /= g;
  Denominator /= g;
}

// Written as a loop; each turn is one level of the recursive digit step. A remainder of
// exactly 0 ends the walk early: every further digit would be 0, which appends only
// factors of ten that the reduction in Value removes again and never rounds up.
std::int32_t TFraction::Process(double remainder, std::int32_t depth) {
  for (;;) {
    const double t = remainder * 10.0;
    if (!(t >= 0.0 && t <= 10.0)) return 0;  // not a fractional part: nothing to take
    const std::int32_t d = static_cast<std::int32_t>(std::floor(t));
    if (t == 10.0) return d;  // rounding carried into the next whole unit
    if (t == 0.0) return 0;
    if (Digits != 0 && Digits < depth) return d;
    if (Numerator > (kMaxNumerator - d) / 10.0) return d;  // Numerator * 10 + d overflows
    if (Denominator > 214748364.7) return d;                // Denominator * 10 overflows
    Numerator = Numerator * 10 + d;
    Denominator = Denominator * 10;
    remainder = t - d;
    ++depth;
  }
}

}  // namespace kelvra
