// The ruler's scale: spacing and step per unit and zoom, the cases where no scale can be
// built, the tick walk along a strip (positions, numbers, classes) and the label texts.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/vezedor2a_scale.h"
#include "platform/vcl/sysutils.h"

namespace kelvra {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RulerScale, SpacingAndStepPerUnitAndZoom) {
  struct Case {
    const char* name;
    TUnit unit;
    std::int32_t dpi;
    double zoom;
    int base, divisor;
    double spacing, step;
  };
  const Case cases[] = {
      {"dots at zoom 1", uDot, 160, 1, 10, 4, 10, 0.1},
      {"dots at zoom 4 subdivide once", uDot, 160, 4, 10, 4, 4, 0.01},
      {"dots at zoom 3 stop at 3b", uDot, 160, 3, 10, 4, 3, 0.01},
      {"dots at zoom 2.9 stay", uDot, 160, 2.9, 10, 4, 29, 0.1},
      {"dots at zoom 40 subdivide twice", uDot, 160, 40, 10, 4, 4, 0.001},
      {"dots at zoom 0.5 coarsen", uDot, 160, 0.5, 10, 4, 50, 1},
      {"dots at zoom 0.1: s = 1 coarsens twice", uDot, 160, 0.1, 10, 4, 100, 10},
      {"dots do not use the resolution", uDot, 0, 1, 10, 4, 10, 0.1},
      {"inches at 160 dpi", uInch, 160, 1, 8, 3, 20, 0.125},
      {"inches at 160 dpi, zoom 2", uInch, 160, 2, 8, 3, 5, 1.0 / 64},
      {"inches at 96 dpi, zoom 0.5", uInch, 96, 0.5, 8, 3, 48, 1},
      {"centimetres at 160 dpi", uCm, 160, 1, 10, 4, 6.299212598425197, 0.1},
      {"centimetres at 1 dpi: ticks 0.04 pixels apart", uCm, 1, 1, 10, 4, 0.03937007874015748, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RulerScale> s = MakeRulerScale(c.unit, c.dpi, c.zoom);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Base, c.base);
    EXPECT_EQ(s->LengthDivisor, c.divisor);
    EXPECT_DOUBLE_EQ(s->Spacing, c.spacing);
    EXPECT_DOUBLE_EQ(s->Step, c.step);
  }
}

// Without a usable zoom or resolution the loops would never end (or the ticks never
// leave the control); there is no scale instead.
TEST(RulerScale, NoneWhereItCannotBeBuilt) {
  struct Case {
    const char* name;
    TUnit unit;
    std::int32_t dpi;
    double zoom;
  };
  const Case cases[] = {
      {"zoom 0", uDot, 160, 0},
      {"negative zoom", uDot, 160, -1},
      {"NaN zoom", uCm, 160, kNaN},
      {"infinite zoom", uInch, 160, kInf},
      {"negative infinite zoom", uDot, 160, -kInf},
      {"zoom so large P overflows", uDot, 160, 1e307},
      {"zoom so small the step overflows", uDot, 160, 1e-320},
      {"zoom so small the spacing is 0", uInch, 1, 4.9e-324},
      {"inches at 0 dpi", uInch, 0, 1},
      {"centimetres at negative dpi", uCm, -160, 1},
      {"unknown unit", static_cast<TUnit>(3), 160, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(MakeRulerScale(c.unit, c.dpi, c.zoom));
  }
  // Extremes that still have a scale: the loops end.
  EXPECT_TRUE(MakeRulerScale(uDot, 160, 1e300));
  EXPECT_TRUE(MakeRulerScale(uDot, 160, 1e-300));
  EXPECT_TRUE(MakeRulerScale(uInch, 2147483647, 0.999));
}

struct Tick {
  std::int64_t pos, n;
  int c;
  friend bool operator==(const Tick&, const Tick&) = default;
};

void PrintTo(const Tick& t, std::ostream* os) { *os << "{" << t.pos << ", " << t.n << ", " << t.c << "}"; }

std::vector<Tick> Walk(TUnit unit, std::int32_t dpi, double zoom, std::int32_t start, RulerRun run) {
  const std::optional<RulerScale> scale = MakeRulerScale(unit, dpi, zoom);
  std::vector<Tick> ticks;
  if (scale) ForEachRulerTick(*scale, start, zoom, run, [&](const RulerTick& t) { ticks.push_back({t.Pos, t.Number, t.Class}); });
  return ticks;
}

// The default ruler's horizontal strip: x = 24, 34, ..., 194; majors at 24 and 124, the
// half tick at 74.
TEST(RulerTicks, DefaultStrip) {
  const std::vector<Tick> ticks = Walk(uDot, 160, 1, 0, {24, +1, 200});
  ASSERT_EQ(ticks.size(), 18u);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const int n = static_cast<int>(i);
    const int c = n % 10 == 0 ? 0 : n % 10 == 5 ? 2 : 3;
    EXPECT_EQ(ticks[i], (Tick{24 + 10 * n, n, c}));
  }
}

TEST(RulerTicks, PositionsNumbersAndClasses) {
  struct Case {
    const char* name;
    TUnit unit;
    std::int32_t dpi;
    double zoom;
    std::int32_t start;
    RulerRun run;
    std::vector<Tick> first;  // the first ticks of the walk
    std::size_t count;
  };
  const Case cases[] = {
      {"StartX 15: q = 1.5, the first tick is n = 2 at T + 5", uDot, 160, 1, 15, {24, +1, 200},
       {{29, 2, 3}, {39, 3, 3}, {49, 4, 3}, {59, 5, 2}, {69, 6, 3}}, 18},
      {"negative start: -5 makes no half tick", uDot, 160, 1, -100, {0, +1, 120},
       {{0, -10, 0}, {10, -9, 3}, {20, -8, 3}, {30, -7, 3}, {40, -6, 3}, {50, -5, 3}, {60, -4, 3}}, 12},
      {"negative start, off the grid", uDot, 160, 1, -15, {0, +1, 40}, {{5, -1, 3}, {15, 0, 0}, {25, 1, 3}, {35, 2, 3}}, 4},
      {"leftwards from W - T", uDot, 160, 1, 0, {176, -1, 200}, {{176, 0, 0}, {166, 1, 3}, {156, 2, 3}}, 18},
      {"leftwards, trunc toward zero draws -0.5 at 0", uDot, 160, 1.5, 5, {7, -1, 20}, {{0, 1, 3}}, 1},
      {"upwards from H - 1 - T", uInch, 160, 1, 0, {175, -1, 200}, {{175, 0, 1}, {155, 1, 2}, {135, 2, 2}}, 9},
      {"inches at zoom 2: majors every 40 pixels", uInch, 160, 2, 0, {0, +1, 81},
       {{0, 0, 1}, {5, 1, 2}, {10, 2, 2}, {15, 3, 2}, {20, 4, 2}, {25, 5, 2}, {30, 6, 2}, {35, 7, 2}, {40, 8, 1}}, 17},
      {"dots at zoom 4: 4 pixels apart", uDot, 160, 4, 0, {24, +1, 70}, {{24, 0, 0}, {28, 1, 3}, {32, 2, 3}}, 12},
      {"dots at zoom 0.5: 50 pixels apart", uDot, 160, 0.5, 0, {24, +1, 200}, {{24, 0, 0}, {74, 1, 3}}, 4},
      {"centimetres: positions truncated", uCm, 160, 1, 0, {24, +1, 100},
       {{24, 0, 0}, {30, 1, 3}, {36, 2, 3}, {42, 3, 3}, {49, 4, 3}, {55, 5, 2}, {61, 6, 3}, {68, 7, 3}, {74, 8, 3},
        {80, 9, 3}, {86, 10, 0}, {93, 11, 3}, {99, 12, 3}},
       13},
      {"an origin past the control shows nothing", uDot, 160, 1, 0, {200, +1, 200}, {}, 0},
      {"a leftward origin below 0 shows nothing", uDot, 160, 1, 0, {-1, -1, 200}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Tick> ticks = Walk(c.unit, c.dpi, c.zoom, c.start, c.run);
    EXPECT_EQ(ticks.size(), c.count);
    const std::vector<Tick> first(ticks.begin(), ticks.begin() + std::min(ticks.size(), c.first.size()));
    EXPECT_EQ(first, c.first);
  }
}

// Far starts: tick numbers beyond 32 bits are exact; beyond 64 bits there are none.
TEST(RulerTicks, FarStarts) {
  const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Zoom 100 in dots: s = 10, v = 0.001; q = -2^31 * 100 / 10.
  std::vector<Tick> ticks = Walk(uDot, 160, 100, kMin, {24, +1, 60});
  ASSERT_EQ(ticks.size(), 4u);
  EXPECT_EQ(ticks[0], (Tick{24, -21474836480, 0}));
  EXPECT_EQ(ticks[1], (Tick{34, -21474836479, 3}));
  ticks = Walk(uDot, 160, 100, kMax, {24, +1, 60});
  ASSERT_EQ(ticks.size(), 4u);
  EXPECT_EQ(ticks[0], (Tick{24, 21474836470, 0}));
  // q = 2^31 * 1e12 / s is past 2^62: no ticks rather than wrapped numbers.
  EXPECT_TRUE(Walk(uDot, 160, 1e12, kMax, {24, +1, 60}).empty());
  EXPECT_TRUE(Walk(uDot, 160, 1e300, kMin, {24, +1, 60}).empty());
  // Start * zoom overflows to infinity.
  const std::optional<RulerScale> huge = MakeRulerScale(uDot, 160, 1e300);
  ASSERT_TRUE(huge);
  EXPECT_FALSE(StartRulerWalk(*huge, kMax, 1e300, {24, +1, 60}));
}

// A run that starts far outside the control (a very negative Thick) skips to the ticks
// near it, and those are the ticks the full walk would reach.
TEST(RulerTicks, FarOriginsSkipToTheControl) {
  // Rightwards from -5000: the first tick visited is the first at -4096 or later.
  std::vector<Tick> ticks = Walk(uDot, 160, 1, 0, {-5000, +1, 50});
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), (Tick{-4090, 91, 3}));
  EXPECT_EQ(ticks.back(), (Tick{40, 504, 3}));
  // Leftwards from far beyond the right edge.
  ticks = Walk(uDot, 160, 1, 0, {5000, -1, 50});
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), (Tick{4140, 86, 3}));
  EXPECT_EQ(ticks.back(), (Tick{0, 500, 0}));
  // The extremes finish at once: 2^32 pixels of run-up at 0.04 pixels per tick.
  ticks = Walk(uCm, 1, 1, 0, {-4294967295LL, +1, 100});
  ASSERT_FALSE(ticks.empty());
  EXPECT_GE(ticks.front().pos, -kRulerFarMargin);
  EXPECT_EQ(ticks.back().pos, 99);
  ticks = Walk(uCm, 1, 1, 0, {4294967295LL, -1, 100});
  ASSERT_FALSE(ticks.empty());
  EXPECT_LE(ticks.front().pos, 99 + kRulerFarMargin);
  EXPECT_EQ(ticks.back().pos, 0);
}

TEST(RulerLabel, TextsPerUnit) {
  struct Case {
    const char* name;
    TUnit unit;
    double x;
    const char* text;
  };
  const Case cases[] = {
      {"dots, zero", uDot, 0, "0.00"},
      {"dots, one major", uDot, 1, "1.00"},
      {"dots, two decimals", uDot, 0.1, "0.10"},
      {"dots, minus sign", uDot, -2, "-2.00"},
      {"centimetres", uCm, 12, "12.00"},
      {"inches, whole", uInch, 2, "2"},
      {"inches, zero", uInch, 0, "0"},
      {"inches, eighth", uInch, 0.125, "1/8"},
      {"inches, improper fraction", uInch, 1.125, "9/8"},
      {"inches, no minus sign", uInch, -0.75, "3/4"},
      {"inches, negative whole", uInch, -3, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RulerScale> scale = MakeRulerScale(c.unit, 160, 1);
    ASSERT_TRUE(scale);
    TFraction fraction(10);
    EXPECT_EQ(RulerLabel(*scale, c.x, fraction).str(), c.text);
  }
}

TEST(RulerLabel, DecimalSeparatorOfTheLocale) {
  const char saved = vcl::FormatSettings.DecimalSeparator;
  vcl::FormatSettings.DecimalSeparator = ',';
  TFraction fraction(10);
  EXPECT_EQ(RulerLabel(*MakeRulerScale(uDot, 160, 1), 1, fraction).str(), "1,00");
  vcl::FormatSettings.DecimalSeparator = saved;
}

}  // namespace
}  // namespace kelvra
