// Decimal digits of a floating-point value, rounded the framework's way (two steps: 18
// digits of the exact value, ties to even; then half away from zero on those digits).
#include "platform/vcl/sysutils_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace vcl::detail {
namespace {

// A double with few binary places, N / 2^m, is N x 5^m / 10^m: when N x 5^m fits 64 bits
// and has at most 18 digits, those are its exact decimal digits and nothing is rounded
// (1234.5, 0.75, whole numbers). False for any other value.
bool ShortDigits(double magnitude, char (&digits)[kMaxDigits + 1], int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0 || biased == 0x7FF) return false;  // denormals, infinities, NaN
  std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  const int binaryExponent = biased - 1075 + zeros;  // magnitude = mantissa x 2^binaryExponent
  std::uint64_t decimal = mantissa;
  int places = 0;  // decimal = magnitude x 10^places
  if (binaryExponent >= 0) {
    if (binaryExponent > 10) return false;
    decimal <<= binaryExponent;
  } else {
    places = -binaryExponent;
    if (places > 27) return false;
    for (int i = 0; i < places; ++i) {
      if (decimal > std::numeric_limits<std::uint64_t>::max() / 5) return false;
      decimal *= 5;
    }
  }
  char text[24];
  const char* end = std::to_chars(text, text + sizeof text, decimal).ptr;
  const int count = static_cast<int>(end - text);
  if (count > kMaxDigits) return false;
  for (int i = 0; i < kMaxDigits; ++i) digits[i] = i < count ? text[i] : '0';
  digits[kMaxDigits] = 0;
  exponent = count - places;
  return true;
}

// The 18 significant digits of |value| (finite, not 0) and its exponent, rounded to
// nearest, ties to even, from the exact binary value: the first rounding step. A value
// that is exactly a double (what a double field holds) takes its digits from ShortDigits
// when it has few binary places, else from std::to_chars, which rounds the exact value the
// same way and is several times faster than the C library's long double conversion; any
// other value takes glibc's printf. Only digits and the exponent are read, so the locale's
// radix character does not matter.
void EighteenDigits(Extended value, char (&digits)[kMaxDigits + 1], int& exponent) {
  char text[64];
  const Extended magnitude = std::fabs(value);
  const double asDouble = static_cast<double>(magnitude);
  const char* end = text;
  if (static_cast<Extended>(asDouble) == magnitude) {
    if (ShortDigits(asDouble, digits, exponent)) return;
    end = std::to_chars(text, text + sizeof text, asDouble, std::chars_format::scientific, kMaxDigits - 1).ptr;
  } else {
    const int n = std::snprintf(text, sizeof text, "%.*Le", kMaxDigits - 1, magnitude);
    end = text + std::clamp(n, 0, static_cast<int>(sizeof text) - 1);
  }
  int n = 0;
  const char* p = text;
  for (; p < end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && n < kMaxDigits) digits[n++] = *p;
  }
  digits[n] = 0;
  // d.ddd...e+X means 0.dddd... x 10^(X+1).
  int e = 0;
  if (p < end) {
    ++p;
    if (p < end && *p == '+') ++p;
    std::from_chars(p, end, e);
  }
  exponent = e + 1;
}

}  // namespace

DecimalDigits ToDecimal(Extended value, int precision, int decimals) {
  DecimalDigits r;
  r.negative = std::signbit(value);
  if (std::isnan(value)) {
    r.kind = DecimalDigits::Kind::NaN;
    return r;
  }
  if (std::isinf(value)) {
    r.kind = DecimalDigits::Kind::Infinite;
    return r;
  }
  if (value == 0) return r;

  int exponent = 0;
  EighteenDigits(value, r.digits, exponent);
  precision = std::clamp(precision, 1, kMaxDigits);
  // Digits kept: the precision, or as many as reach `decimals` places after the point.
  const long long reach = static_cast<long long>(exponent) + decimals;
  const int keep = static_cast<int>(std::min<long long>(precision, reach));
  if (keep < 0) return r;  // below half a unit of the last place: rounds to 0

  int count = std::min(keep, kMaxDigits);
  if (keep < kMaxDigits && r.digits[keep] >= '5') {
    // Half away from zero: add one unit at position keep - 1, carrying left.
    int i = keep - 1;
    while (i >= 0 && r.digits[i] == '9') --i;
    if (i < 0) {
      r.digits[0] = '1';
      count = 1;
      ++exponent;
    } else {
      ++r.digits[i];
      count = i + 1;
    }
  }
  while (count > 0 && r.digits[count - 1] == '0') --count;
  r.digits[count] = 0;
  r.count = count;
  r.exponent = count > 0 ? exponent : 0;
  return r;
}

}  // namespace vcl::detail
