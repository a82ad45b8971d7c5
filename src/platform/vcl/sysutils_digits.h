#pragma once
// Internal to the sysutils_*.cpp files: a floating-point value as decimal digits, the
// one place where the framework's rounding is decided.
#include "platform/vcl/sysutils.h"

namespace vcl::detail {

// The most significant digits the conversion ever yields: what an 80-bit value carries.
inline constexpr int kMaxDigits = 18;

struct DecimalDigits {
  enum class Kind : unsigned char { Finite, Infinite, NaN };
  Kind kind = Kind::Finite;
  bool negative = false;  // the value's sign bit (also for -0 and values rounded to 0)
  int exponent = 0;       // value = 0.d1 d2 d3 ... x 10^exponent; 0 for a zero result
  int count = 0;          // significant digits, no trailing zeros; 0 means the result is 0
  char digits[kMaxDigits + 1] = {};  // '0'..'9', terminated

  bool IsZero() const { return kind == Kind::Finite && count == 0; }
  // The digit at 0-based position i, '0' past the significant ones.
  char At(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

// value's digits as the framework computes them: the exact binary value rounded to 18
// significant digits, ties to even (the FPU's store of an 18-digit integer), then rounded
// half away from zero on those digits to `precision` significant digits or to `decimals`
// digits after the point, whichever keeps fewer. precision is taken between 1 and 18.
DecimalDigits ToDecimal(Extended value, int precision, int decimals);

}  // namespace vcl::detail
