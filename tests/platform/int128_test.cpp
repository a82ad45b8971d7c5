/*
 * Checks a signed 128-bit integer made of a signed high half and an unsigned low half. Fixed cases
 * work out products, sums and negations at the limits of 64 bits, where a carry or borrow must
 * pass between the halves, and then the ordering of such values. Where the compiler offers
 * __int128, random operands are run through both types and compared.
 */
#include "platform/int128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace kelvra {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Products and sums near the 64-bit edges, where carries cross the halves.
TEST(Int128, ExactAtTheEdgesOfSixtyFourBits) {
  EXPECT_EQ(Int128{kMax} * kMax, Int128{kMax} * kMax);
  const Int128 square = Int128{kMax} * kMax;  // 2^126 - 2^64 + 1
  EXPECT_EQ(square.High(), (std::int64_t{1} << 62) - 1);
  EXPECT_EQ(square.Low(), 1u);
  const Int128 minSquare = Int128{kMin} * kMin;  // 2^126
  EXPECT_EQ(minSquare.High(), std::int64_t{1} << 62);
  EXPECT_EQ(minSquare.Low(), 0u);
  const Int128 negative = Int128{kMin} * kMax;  // -(2^126 - 2^63)
  // Adding 2^126 leaves 2^63, one more than kMax, so the expected value is itself formed as a
  // 128-bit product.
  EXPECT_EQ(negative + Int128{kMin} * kMin, Int128{kMin} * -1);
  EXPECT_EQ(Int128{-1} * -1, Int128{1});
  EXPECT_EQ((Int128{kMax} + 1).High(), 0);
  // The top bit of the low half is set, yet the value is positive, since the sign lives in the
  // high half.
  EXPECT_EQ((Int128{kMax} + 1).Low(), std::uint64_t{1} << 63);
  // The borrow runs through both halves and leaves every bit set, which is -1.
  EXPECT_EQ(Int128{0} - Int128{1}, Int128{-1});
  EXPECT_EQ(-Int128{kMin}, Int128{kMax} + 1);
}

TEST(Int128, OrdersSignedValuesAcrossTheHalves) {
  const Int128 big = Int128{kMax} * kMax, negativeBig = -big;
  EXPECT_LT(negativeBig, Int128{kMin});
  EXPECT_LT(Int128{-1}, Int128{0});
  EXPECT_LT(Int128{kMax}, Int128{kMax} + 1);
  EXPECT_GT(big, Int128{kMax});
  EXPECT_LT(Int128{kMax} * 2, big);
  EXPECT_EQ(big.ToLongDouble(), static_cast<long double>(kMax) * static_cast<long double>(kMax));
  EXPECT_EQ(negativeBig.ToLongDouble(), -big.ToLongDouble());
}

#ifdef __SIZEOF_INT128__
// Where the compiler has a 128-bit integer, random products and sums agree with it bit
// for bit.
TEST(Int128, AgreesWithTheCompilersIntegerOnRandomOperands) {
  // A fixed seed gives the same operands on every run, so a failure can be repeated.
  std::mt19937_64 random(18);
  auto same = [](Int128 a, __int128 b) {
    return a.Low() == static_cast<std::uint64_t>(b) && a.High() == static_cast<std::int64_t>(b >> 64);
  };
  for (int i = 0; i < 20000; ++i) {
    const int shift = i % 64;
    // The shifts add up to 63, so one operand is wide when the other is narrow: at shift 0, x uses
    // all 64 bits and y is 0 or -1. This keeps x * y within 2^63 in size, while x * x below still
    // reaches up to 2^126 without overflowing.
    const auto x = static_cast<std::int64_t>(random()) >> shift, y = static_cast<std::int64_t>(random()) >> (63 - shift);
    const auto z = static_cast<std::int64_t>(random());
    const Int128 p = Int128{x} * y + z;
    const __int128 q = static_cast<__int128>(x) * y + z;
    ASSERT_TRUE(same(p, q)) << x << " * " << y << " + " << z;
    ASSERT_TRUE(same(p - Int128{x} * x, q - static_cast<__int128>(x) * x)) << x;
    ASSERT_EQ(p < Int128{z} * x, q < static_cast<__int128>(z) * x) << x << " " << y << " " << z;
  }
}
#endif

}  // namespace
}  // namespace kelvra
