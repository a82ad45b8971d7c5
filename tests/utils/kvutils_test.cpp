// TTransfer, TMaxValue, gcd and KelVersion.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "utils/kvutils.h"

namespace kelvra {
namespace {

struct Point {
  Extended x;
  Extended y;
};

Point Map(const TTransfer& t, Extended x, Extended y) {
  t.convert(x, y);
  return {x, y};
}

TEST(TTransfer, StepsApplyInCallOrder) {
  TTransfer scaleFirst;
  scaleFirst.scaling(2, 3);
  scaleFirst.translation(10, 0);
  Point p = Map(scaleFirst, 1, 1);
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 3);

  TTransfer translateFirst;
  translateFirst.translation(10, 0);
  translateFirst.scaling(2, 3);
  p = Map(translateFirst, 1, 1);
  EXPECT_EQ(p.x, 22);
  EXPECT_EQ(p.y, 3);
}

TEST(TTransfer, RotationTurnsCounterClockwiseInMathematicalAxes) {
  TTransfer t;
  t.rotation(std::numbers::pi_v<long double> / 2);
  const Point p = Map(t, 1, 0);
  EXPECT_NEAR(static_cast<double>(p.x), 0.0, 1e-18);
  EXPECT_NEAR(static_cast<double>(p.y), 1.0, 1e-18);

  // Rotate then move: the rotation acts on the point first.
  t.translation(5, -2);
  const Point q = Map(t, 0, 2);  // (0, 2) turns to (-2, 0), then moves
  EXPECT_NEAR(static_cast<double>(q.x), 3.0, 1e-17);
  EXPECT_NEAR(static_cast<double>(q.y), -2.0, 1e-17);
}

TEST(TTransfer, ThirdColumnStaysAndInitResets) {
  TTransfer t;
  t.scaling(4, 5);
  t.rotation(0.3L);
  t.translation(7, 8);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(t.Matrix[row][2], row == 2 ? 1 : 0);
  }
  t.init();
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) EXPECT_EQ(t.Matrix[row][column], row == column ? 1 : 0);
}

TEST(TTransfer, Convert2LeavesItsInputsAndComputesInExtended) {
  TTransfer t;
  // 2^-60 is lost when added to 1 in double precision but kept in extended.
  const Extended tiny = std::ldexp(1.0L, -60);
  t.translation(tiny, 0);
  const Extended x = 1;
  const Extended y = 0;
  Extended outX = 0;
  Extended outY = 0;
  t.convert2(x, y, outX, outY);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(outX, 1 + tiny);
  EXPECT_NE(outX, 1);
  EXPECT_EQ(outY, 0);
}

TEST(TMaxValue, ReturnsTheKeyWithTheGreatestTotal) {
  TMaxValue m;
  m.SetSize(4);
  m.Append(7, 2);
  m.Append(3, 5);
  m.Append(7, 4);
  EXPECT_EQ(m.Count(), 2);
  EXPECT_EQ(m.Maximum(), 7);
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.Size(), 4);  // the table stays allocated for the next round

  // Next round: equal totals go to the key appended first; negatives compare as numbers.
  m.Append(9, 3);
  m.Append(4, 3);
  EXPECT_EQ(m.Maximum(), 9);
  m.Append(1, -5);
  m.Append(2, -3);
  EXPECT_EQ(m.Maximum(), 2);
}

TEST(TMaxValue, EmptyRoundReturnsTheKeyInTheFirstSlot) {
  TMaxValue never;
  EXPECT_EQ(never.Maximum(), 0);  // no table at all
  EXPECT_EQ(never.Data(), nullptr);

  TMaxValue m;
  m.SetSize(3);
  EXPECT_EQ(m.Maximum(), 0);
  m.Append(42, 1);
  EXPECT_EQ(m.Maximum(), 42);
  EXPECT_EQ(m.Maximum(), 42);  // the previous round's first key is left in place
  m.SetSize(3);
  EXPECT_EQ(m.Maximum(), 0);  // SetSize gives a fresh zero-filled table
}

TEST(TMaxValue, MoreDistinctKeysThanSetSizeGrowTheTable) {
  TMaxValue m;
  m.SetSize(2);
  for (std::int32_t key = 1; key <= 50; ++key) m.Append(key, key == 37 ? 100 : key);
  EXPECT_EQ(m.Count(), 50);
  EXPECT_GE(m.Size(), 50);
  EXPECT_EQ(m.Maximum(), 37);

  TMaxValue unsized;  // Append before any SetSize
  unsized.Append(5, 1);
  unsized.Append(6, 2);
  EXPECT_EQ(unsized.Maximum(), 6);

  TMaxValue zero;
  zero.SetSize(-3);  // a negative size is an empty table
  EXPECT_EQ(zero.Size(), 0);
  zero.Append(8, 1);
  EXPECT_EQ(zero.Maximum(), 8);
}

TEST(TMaxValue, TotalsSaturateInsteadOfWrapping) {
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  const std::int32_t min = std::numeric_limits<std::int32_t>::min();
  TMaxValue m;
  m.SetSize(2);
  m.Append(1, max);
  m.Append(1, 1);  // would wrap to the most negative total
  m.Append(2, max - 1);
  EXPECT_EQ(m.Data()[0].Total, max);
  EXPECT_EQ(m.Maximum(), 1);

  m.Append(3, min);
  m.Append(3, -1);
  m.Append(4, min + 1);
  EXPECT_EQ(m.Data()[0].Total, min);
  EXPECT_EQ(m.Maximum(), 4);
}

TEST(Gcd, OfAbsoluteValues) {
  const std::int32_t min = std::numeric_limits<std::int32_t>::min();
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t a, b, expected;
  } const cases[] = {
      {-12, 18, 6}, {18, -12, 6}, {0, 0, 0}, {5, 0, 5}, {0, -7, 7},     {17, 5, 1},
      {max, max, max}, {min, 6, 2}, {min, max, 1}, {min, 0, min}, {min, min, min},  // 2^31 wraps
  };
  for (const Case& c : cases) EXPECT_EQ(gcd(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(KelVersion, PacksThreeFields) {
  EXPECT_EQ(KelVersion(1, 2, 3), 197121u);
  EXPECT_EQ(KelVersion('\xFF', '\x80', 0xFFFF), 0xFFFF80FFu);  // no sign extension of chars
}

TEST(Enumerations, HaveTheirStoredOneByteValues) {
  static_assert(sizeof(TUnit) == 1 && sizeof(TCoordinateSystem) == 1 && sizeof(eSign) == 1);
  EXPECT_EQ(int(uDot) * 100 + int(uInch) * 10 + int(uCm), 12);
  EXPECT_EQ(int(csTopLeft) * 100 + int(csBottomLeft) * 10 + int(csBottomRight), 12);
  EXPECT_EQ(int(plus) * 10 + int(minus), 1);
}

}  // namespace
}  // namespace kelvra
