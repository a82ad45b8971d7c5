// TFraction: the documented cases, inputs the 32-bit fields cannot hold, and a cross-check
// against the same digit-taking rules run on the double's exact binary value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "utils/kvutils.h"

namespace kelvra {
namespace {

struct Case {
  const char* name;
  double x;
  std::int32_t digits;
  eSign sign;
  std::int32_t numerator;
  std::int32_t denominator;
};

void Expect(const Case& c) {
  SCOPED_TRACE(c.name);
  TFraction f(c.digits);
  f.Value(c.x);
  EXPECT_EQ(f.Sign, c.sign);
  EXPECT_EQ(f.Numerator, c.numerator);
  EXPECT_EQ(f.Denominator, c.denominator);
}

TEST(TFraction, StartsEmpty) {
  TFraction f(10);
  EXPECT_EQ(f.Digits, 10);
  EXPECT_EQ(f.Sign, plus);
  EXPECT_EQ(f.Numerator, 0);
  EXPECT_EQ(f.Denominator, 0);
}

TEST(TFraction, DocumentedValues) {
  const Case cases[] = {
      {"zero", 0.0, 10, plus, 0, 1},
      {"negative zero is plus", -0.0, 10, plus, 0, 1},
      {"minus a half", -0.5, 10, minus, 1, 2},
      {"whole number", 3.0, 10, plus, 3, 1},
      {"two and three quarters", 2.75, 10, plus, 11, 4},
      {"nine digits without a limit", 0.333333333333, 0, plus, 333333333, 1000000000},
      {"numerator guard with a whole part", 1000.5, 0, plus, 2001, 2},
      {"two digits, the third rounds up", 0.125, 2, plus, 13, 100},
      {"one digit rounds 0.96 up to a whole", 0.96, 1, plus, 1, 1},
      {"rounding carries into the whole part", 1.9999999999, 0, plus, 2, 1},
      {"negative digit limit takes no digits", 2.5, -1, plus, 3, 1},
      {"a tenth", 0.1, 0, plus, 1, 10},
      {"seven tenths", 0.7, 0, plus, 7, 10},
      {"large whole part leaves room for few digits", 21474836.47, 0, plus, 2147483647, 100},
  };
  for (const Case& c : cases) Expect(c);
}

// The numerator is a signed 32-bit integer: NaN gives 0, magnitudes of 2^31 and beyond
// saturate at 2147483647, and so does a round-up from 2147483647.
TEST(TFraction, ValuesBeyondTheNumeratorSaturate) {
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"NaN", std::numeric_limits<double>::quiet_NaN(), 10, plus, 0, 1},
      {"+inf", inf, 10, plus, 2147483647, 1},
      {"-inf", -inf, 10, minus, 2147483647, 1},
      {"2^31", 2147483648.0, 10, plus, 2147483647, 1},
      {"-2^31", -2147483648.0, 10, minus, 2147483647, 1},
      {"1e300", 1e300, 0, plus, 2147483647, 1},
      {"largest whole part, no round-up", 2147483647.25, 0, plus, 2147483647, 1},
      {"largest whole part, round-up saturates", 2147483647.5, 0, plus, 2147483647, 1},
      {"round-up of a ten-digit numerator saturates", 214748364.75, 0, plus, 2147483647, 10},
  };
  for (const Case& c : cases) Expect(c);
}

// Process is public: a remainder outside [0, 1] or NaN appends nothing and returns 0, and
// a zero remainder on a fresh fraction (denominator 0, so the denominator guard never
// trips) still ends.
TEST(TFraction, ProcessRejectsRemaindersOutsideTheUnitInterval) {
  TFraction f(0);
  EXPECT_EQ(f.Process(0.0, 1), 0);
  for (double r : {-0.5, 1.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(f.Process(r, 1), 0);
    EXPECT_EQ(f.Numerator, 0);
    EXPECT_EQ(f.Denominator, 0);
  }
  EXPECT_EQ(f.Process(1.0, 1), 10);  // 1 * 10 is a carry, as from a rounded remainder
}

// Reference: the decimal's own digits, taken one by one in exact integer arithmetic
// under the same limits (digit count; numerator and denominator staying within 32 bits),
// the first digit not taken rounding half up, then reduced. TFraction gets the double
// nearest to the same text. When the rest beyond the last digit taken is exactly one half,
// the double's own binary value decides instead (see HalfwayCases): no answer then.
struct Exact {
  eSign sign;
  std::int64_t numerator;
  std::int64_t denominator;
};

std::optional<Exact> ExactFraction(const std::string& decimal, std::int32_t digits) {
  // The sign of the double: "-0.000" reads as -0.0, which is not below zero.
  const bool negative = decimal[0] == '-' && decimal.find_first_of("123456789") != std::string::npos;
  Exact e{negative ? minus : plus, 0, 1};
  std::size_t i = decimal[0] == '-' ? 1 : 0;
  for (; i < decimal.size() && decimal[i] != '.'; ++i) e.numerator = e.numerator * 10 + (decimal[i] - '0');
  const std::string fraction = i < decimal.size() ? decimal.substr(i + 1) : "";
  std::int64_t next = 0;
  for (std::size_t depth = 1;; ++depth) {
    const std::int64_t digit = depth <= fraction.size() ? fraction[depth - 1] - '0' : 0;
    const bool limited = digits != 0 && digits < static_cast<std::int32_t>(depth);
    if (limited || e.numerator * 10 + digit > 2147483647 || e.denominator * 10 > 2147483647) {
      next = digit;
      const bool restIsZero = depth >= fraction.size() || fraction.find_first_not_of('0', depth) == std::string::npos;
      if (digit == 5 && restIsZero) return std::nullopt;
      break;
    }
    e.numerator = e.numerator * 10 + digit;
    e.denominator *= 10;
  }
  if (next >= 5) ++e.numerator;
  const std::int64_t g = std::gcd(e.numerator, e.denominator);
  e.numerator /= g;
  e.denominator /= g;
  return e;
}

std::string Decimal(std::int64_t whole, std::int64_t fraction, int fractionDigits) {
  std::string text = std::to_string(whole);
  if (fractionDigits > 0) {
    std::string digits = std::to_string(fraction);
    text += "." + std::string(fractionDigits - digits.size(), '0') + digits;
  }
  return text;
}

std::vector<std::string> DecimalTable() {
  std::vector<std::string> table;
  for (int k = 0; k <= 20000; ++k) table.push_back(Decimal(k / 1000, k % 1000, 3));  // all of 0.000 .. 20.000
  for (const char* text : {"0.1", "0.15", "0.25", "0.35", "0.45", "0.7", "0.85", "0.95", "1.005", "2.675", "1.45",
                           "123456.789", "99999.99999", "0.999999999", "0.9999999995", "0.123456789", "0.000000001",
                           "0.0000000005", "0.00000000049", "65535.5", "1048575.875", "2147483646.5",
                           "0.333333333333", "0.142857142857", "3.14159265358979"})
    table.push_back(text);
  // Random decimals: whole parts of up to seven digits, up to eight fraction digits.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> digitCount(0, 8);
  std::uniform_int_distribution<int> wholeDigits(0, 7);
  for (int i = 0; i < 20000; ++i) {
    const int n = digitCount(random);
    const auto wholeLimit = static_cast<std::int64_t>(std::pow(10.0, wholeDigits(random)));
    const auto fractionLimit = static_cast<std::int64_t>(std::pow(10.0, n));
    table.push_back(Decimal(std::uniform_int_distribution<std::int64_t>(0, wholeLimit - 1)(random),
                            std::uniform_int_distribution<std::int64_t>(0, fractionLimit - 1)(random), n));
  }
  return table;
}

// An exact half beyond the last digit taken: each digit comes from the remainder times
// ten rounded to double, so a double just below the decimal still rounds up when that
// product lands on the half (0.15), and rounds down when the whole part leaves too few
// bits for the product to reach it (106450.95635 is stored as ...956349999...).
TEST(TFraction, HalfwayCases) {
  const Case cases[] = {
      {"binary exact half", 0.125, 2, plus, 13, 100},
      {"product lands on the half", 0.15, 1, plus, 1, 5},
      {"product lands on the half, negative", -0.35, 1, minus, 2, 5},
      {"stored below the half", 1000000.45, 1, plus, 5000002, 5},
      {"stored above the half", 1000000.55, 1, plus, 5000003, 5},
      {"stored below the half, numerator guard", 106450.95635, 0, plus, 1064509563, 10000},
  };
  for (const Case& c : cases) Expect(c);
}

TEST(TFraction, MatchesExactRationalArithmetic) {
  const std::vector<std::string> table = DecimalTable();
  int mismatches = 0;
  for (std::int32_t digits : {0, 1, 2, 3, 4, 6, 10}) {
    TFraction f(digits);
    for (const std::string& magnitude : table) {
      for (const std::string& text : {magnitude, "-" + magnitude}) {
        const std::optional<Exact> exact = ExactFraction(text, digits);
        if (!exact) continue;
        const Exact& e = *exact;
        f.Value(std::strtod(text.c_str(), nullptr));
        if (f.Sign != e.sign || f.Numerator != e.numerator || f.Denominator != e.denominator) {
          if (++mismatches <= 10)
            ADD_FAILURE() << text << " digits=" << digits << ": got " << (f.Sign == minus ? "-" : "") << f.Numerator
                          << "/" << f.Denominator << ", exact " << (e.sign == minus ? "-" : "") << e.numerator << "/"
                          << e.denominator;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace kelvra
