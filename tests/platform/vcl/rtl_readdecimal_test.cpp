// The exact decimal reader behind StrToFloat: long texts, far exponents, denormals and
// texts exactly halfway between two values, for both the 80-bit and the 64-bit format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/vcl/sysutils_readdecimal.h"

namespace vcl::detail {
namespace {

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

Extended ReadExtended(const std::string& text) {
  Extended v = -1;
  EXPECT_TRUE(ReadDecimal(text, v)) << text;
  return v;
}

double ReadDouble(const std::string& text) {
  double v = -1;
  EXPECT_TRUE(ReadDecimal(text, v)) << text;
  return v;
}

// Values whose bits are known, written as hexadecimal literals.
TEST(ReadDecimal, KnownValuesBitForBit) {
  struct Case {
    const char* text;
    Extended extended;
    double real;
  };
  const Case cases[] = {
      {"0.1", 0xC.CCCCCCCCCCCCCCDp-7L, 0x1.999999999999Ap-4},
      {"1", 1.0L, 1.0},
      {"-2.5", -2.5L, -2.5},
      {"1e308", 0x8.E679C2F5E44FF8Fp+1020L, 0x1.1CCF385EBC8AP+1023},
      // 2^64 + 1 is halfway between two 80-bit values: ties to the even one, 2^64.
      {"18446744073709551617", 0x1p64L, 0x1p64},
      // A little more and it rounds up.
      {"18446744073709551617.0000000001", 0x8.000000000000001p+61L, 0x1p64},
      // 2^53 + 1 is halfway for doubles: to even.
      {"9007199254740993", 0x8.0000000000004p+50L, 0x1p53},
      {"9007199254740995", 0x8.000000000000Cp+50L, 0x1.0000000000002p53},
      // The smallest denormals; just below and above half of the double one.
      {"3.6451995318824746025e-4951", 0x0.000000000000001p-16385L, 0.0},
      {"4.9406564584124654e-324", 0xf.fffffffffffff64p-1078L, 0x1p-1074},
      {"2.4703282292062327e-324", 0xf.fffffffffffff64p-1079L, 0.0},
      {"2.4703282292062328e-324", 0x8.000000000000127p-1078L, 0x1p-1074},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(ReadExtended(c.text), c.extended)) << c.text;
    EXPECT_EQ(ReadDouble(c.text), c.real) << c.text;
  }
}

TEST(ReadDecimal, RangeEdgesAndRejectedTexts) {
  Extended e = 7;
  double d = 7;
  EXPECT_FALSE(ReadDecimal("1e4933", e)) << "beyond the 80-bit range";
  EXPECT_FALSE(ReadDecimal("2e308", d)) << "beyond the double range";
  EXPECT_TRUE(ReadDecimal("2e308", e));
  EXPECT_TRUE(ReadDecimal("1e-5000", e));
  EXPECT_EQ(e, 0.0L);
  EXPECT_TRUE(ReadDecimal("-1e-400", d));
  EXPECT_EQ(d, 0.0);
  EXPECT_TRUE(std::signbit(d));
  for (const char* bad : {"", "-", ".", "1e", "1.2.3", "1,5", "e5", " 1"}) {
    EXPECT_FALSE(ReadDecimal(bad, e)) << bad;
  }
  // A long run of zeros either side changes nothing.
  EXPECT_TRUE(SameBits(ReadExtended(std::string(5000, '0') + "1." + std::string(5000, '0') + "e-1"), 0.1L));
}

// A text of 20000 digits just above a halfway point rounds up only because of its last
// digit, far beyond the digits any value needs.
TEST(ReadDecimal, ADigitFarAwayDecidesAHalfwayCase) {
  const std::string halfway = "18446744073709551617";
  EXPECT_TRUE(SameBits(ReadExtended(halfway + "." + std::string(20000, '0')), 0x1p64L));
  EXPECT_TRUE(SameBits(ReadExtended(halfway + "." + std::string(20000, '0') + "1"), 0x8.000000000000001p+61L));
  const std::string belowHalf = "18446744073709551616." + std::string(20000, '9');
  EXPECT_TRUE(SameBits(ReadExtended(belowHalf), 0x1p64L));
}

// The integer reader of short decimals agrees with the exact reader bit for bit: random
// mantissas of every length up to 19 digits at every scale it takes, and the texts halfway
// between two doubles, reached by a product and by a quotient.
TEST(ReadDecimal, ShortDecimalsAgreeWithTheExactReader) {
  struct Tie {
    std::uint64_t mantissa;
    int scale;
    double expected;
  };
  const Tie ties[] = {
      {9007199254740993u, 0, 0x1p53},                     // 2^53 + 1: to even, down
      {9007199254740995u, 0, 0x1.0000000000002p53},       // 2^53 + 3: to even, up
      {45035996273704965u, -1, 0x1p52},                   // 2^52 + 1/2: down
      {45035996273704975u, -1, 0x1.0000000000002p52},     // 2^52 + 3/2: up
      {225179981368524825u, -2, 0x1p51},                  // 2^51 + 1/4: down
      {1, -19, 1e-19},
      {18446744073709551615u, 0, 0x1p64},
      {1844674407370955161u, 1, 0x1p64},
  };
  for (const Tie& t : ties) {
    double v = -1;
    ASSERT_TRUE(ReadShortDecimal(false, t.mantissa, t.scale, v)) << t.mantissa << "e" << t.scale;
    EXPECT_EQ(v, t.expected) << t.mantissa << "e" << t.scale;
  }
  double v = 7;
  EXPECT_FALSE(ReadShortDecimal(false, 1, 20, v));
  EXPECT_FALSE(ReadShortDecimal(false, 1, -20, v));
  EXPECT_FALSE(ReadShortDecimal(false, 18446744073709551615u, 1, v)) << "the product passes 64 bits";
  EXPECT_EQ(v, 7);
  ASSERT_TRUE(ReadShortDecimal(true, 0, -3, v));
  EXPECT_TRUE(v == 0 && std::signbit(v));

  std::mt19937_64 rng(1953);
  for (int i = 0; i < 50000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 19);
    std::uint64_t mantissa = 0;
    for (int k = 0; k < digits; ++k) mantissa = mantissa * 10 + rng() % 10;
    const int scale = static_cast<int>(rng() % 39) - 19;
    const bool negative = rng() % 2 != 0;
    const std::string text = (negative ? "-" : "") + std::to_string(mantissa) + "e" + std::to_string(scale);
    double fast = 0;
    if (!ReadShortDecimal(negative, mantissa, scale, fast)) continue;
    const double exact = ReadDouble(text);
    ASSERT_EQ(std::memcmp(&fast, &exact, sizeof fast), 0) << text;
  }
}

#ifdef __GLIBC__
// The C library's readers are correctly rounded too: random texts of every size and
// exponent agree with them bit for bit.
TEST(ReadDecimal, AgreesWithTheCLibraryOnRandomTexts) {
  std::mt19937_64 rng(4951);
  for (int i = 0; i < 20000; ++i) {
    std::string t = rng() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(rng() % (i % 10 == 0 ? 400 : 40));
    for (int k = 0; k < digits; ++k) t += static_cast<char>('0' + rng() % 10);
    t += "e" + std::to_string(static_cast<int>(rng() % 10000) - 5000 - digits / 2);
    Extended e = 0;
    const Extended exact = std::strtold(t.c_str(), nullptr);
    ASSERT_EQ(ReadDecimal(t, e), !std::isinf(exact)) << t;
    if (!std::isinf(exact)) {
      ASSERT_TRUE(SameBits(e, exact)) << t;
    }
    double d = 0;
    const double exactDouble = std::strtod(t.c_str(), nullptr);
    ASSERT_EQ(ReadDecimal(t, d), !std::isinf(exactDouble)) << t;
    if (!std::isinf(exactDouble)) {
      ASSERT_EQ(d, exactDouble) << t;
    }
  }
}
#endif

}  // namespace
}  // namespace vcl::detail
