// The digits of a value that is exactly a double come from a fast conversion; they must
// be those of the C library's exact long double conversion, for doubles of every size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/vcl/sysutils_digits.h"
#include "support/sanitizer.h"

namespace vcl::detail {
namespace {

constexpr int kCount = kelvra::test::kUnderSanitizer ? 100000 : 2000000;

// 18 significant digits and the exponent (value = 0.ddd x 10^exponent) as glibc's printf
// gives them for the long double.
std::string Exact(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Le", std::fabs(v));
  std::string digits;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits + " e" + std::to_string(std::strtol(p + 1, nullptr, 10) + 1);
}

std::string Fast(double v) {
  const DecimalDigits d = ToDecimal(v, kMaxDigits, 9999);
  return std::string(d.digits, static_cast<std::size_t>(d.count)) + " e" + std::to_string(d.exponent);
}

TEST(DecimalDigits, DoublesOfEveryBitPatternMatchTheExactConversion) {
  std::mt19937_64 rng(20261224);
  int mismatches = 0;
  for (int i = 0; i < kCount; ++i) {
    // Random bit patterns cover every exponent; every fourth value is a short decimal
    // (a typed-in amount), where ties and near-ties of the rounding sit, and every fourth
    // one has few binary places (whole numbers, halves, quarters: the digits worked out
    // in integers), some with more than 18 digits.
    double v;
    if (i % 4 == 3) {
      v = static_cast<double>(rng() % 100000000) / std::pow(10.0, static_cast<int>(rng() % 9));
    } else if (i % 4 == 2) {
      const std::uint64_t n = rng() >> (11 + rng() % 50);
      v = std::ldexp(static_cast<double>(n), static_cast<int>(rng() % 44) - 32);
    } else {
      const std::uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
    }
    if (!std::isfinite(v) || v == 0) continue;
    if (Fast(v) != Exact(v) && ++mismatches <= 10) {
      ADD_FAILURE() << std::hexfloat << v << ": " << Fast(v) << " vs " << Exact(v);
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Subnormals, the extremes, and values that are not doubles keep the exact path.
  for (double v : {4.9406564584124654e-324, 2.2250738585072009e-308, 1.7976931348623157e308, 0.1, 0.5, 1e23}) {
    EXPECT_EQ(Fast(v), Exact(v)) << v;
  }
  const long double notDouble = 1.0L / 3;
  const DecimalDigits d = ToDecimal(notDouble, kMaxDigits, 9999);
  EXPECT_EQ(std::string(d.digits) + " e" + std::to_string(d.exponent), Exact(notDouble));
}

}  // namespace
}  // namespace vcl::detail
