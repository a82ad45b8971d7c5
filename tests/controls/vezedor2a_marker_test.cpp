// The position markers: where each layout puts them, the marker flag through moves,
// setters and repaints, the pen put back afterwards, and points or zooms that place no
// marker on the control.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/vezedor2a_layout.h"
#include "vezedor2a_fixture.h"

namespace kelvra {
namespace {

// 40 x 30, Thick 12, zoom 4, StartX 1, StartY 3: the point (5, 4) is hx = 16, vy = 4.
struct Markers : ::testing::Test {
  test::RulerForm f{40, 30, 12};
  std::vector<vcl::TColor> base;

  void SetUp() override {
    f.ruler->SetZoom(4);
    f.ruler->SetStartX(1);
    f.ruler->SetStartY(3);
    Paint();
  }
  void Paint() {
    f.form.Invalidate();
    f.form.Update();
    base = Pixels();
  }
  std::vector<vcl::TColor> Pixels() const {
    std::vector<vcl::TColor> v;
    for (int y = 0; y < f.form.Height(); ++y)
      for (int x = 0; x < f.form.Width(); ++x) v.push_back(f.form.Pixel(x, y));
    return v;
  }
  // The pixels that differ from the last paint, each inverted, as runs: "x=28 y=0..10"
  // for a column, "y=16 x=0..10" for a row.
  std::vector<std::string> Changed() const {
    const std::vector<vcl::TColor> now = Pixels();
    const int w = f.form.Width(), h = f.form.Height();
    auto changed = [&](int x, int y) {
      const std::size_t i = static_cast<std::size_t>(y * w + x);
      if (now[i] == base[i]) return false;
      EXPECT_EQ(now[i], base[i] ^ 0xFFFFFF) << "not inverted at " << x << "," << y;
      return true;
    };
    std::vector<std::string> runs;
    std::vector<bool> seen(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (seen[y * w + x] || !changed(x, y)) continue;
        int x1 = x, y1 = y;
        while (x1 + 1 < w && changed(x1 + 1, y)) ++x1;
        if (x1 == x)
          while (y1 + 1 < h && changed(x, y1 + 1)) ++y1;
        for (int yy = y; yy <= y1; ++yy)
          for (int xx = x; xx <= x1; ++xx) seen[yy * w + xx] = true;
        runs.push_back(x1 > x ? "y=" + std::to_string(y) + " x=" + std::to_string(x) + ".." + std::to_string(x1)
                              : "x=" + std::to_string(x) + " y=" + std::to_string(y) + ".." + std::to_string(y1));
      }
    }
    return runs;
  }
  using Runs = std::vector<std::string>;
};

TEST(MarkerOffset, FloorOfTheScaledDistance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const struct {
    std::int32_t p, start;
    double zoom;
    std::optional<std::int64_t> offset;
  } cases[] = {
      {5, 1, 4, 16},
      {0, 1, 2.5, -3},  // floor, not truncation
      {3, 1, 0.75, 1},
      {kMax, kMin, 1, 4294967295},  // the difference does not wrap
      {kMax, kMin, 1e300, 1099511627776},
      {kMin, kMax, inf, -1099511627776},
      {1, 1, inf, std::nullopt},  // 0 times infinity
      {1, 1, nan, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkerOffset(c.p, c.start, c.zoom), c.offset) << c.p << " " << c.zoom;
}

// Each marker is a line across its strip, its end point left out; the pen is dotted but
// on the solid brush's opaque background its gaps invert too.
TEST_F(Markers, PlacesPerLayout) {
  const struct {
    TCoordinateSystem layout;
    Runs runs;
  } cases[] = {
      {csTopLeft, {"x=28 y=0..10", "y=16 x=0..10"}},
      {csBottomLeft, {"y=13 x=0..10", "x=28 y=17..28"}},
      // Not mirrored like the strip's scale: hx from the left edge.
      {csBottomRight, {"y=13 x=28..38", "x=16 y=17..28"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.layout));
    f.ruler->SetCoordinateSystem(c.layout);
    Paint();
    f.ruler->PositionBar(vcl::Point(5, 4));
    EXPECT_EQ(Changed(), c.runs);
    EXPECT_TRUE(f.ruler->BarShown());
    EXPECT_EQ(f.ruler->LastPos(), vcl::Point(5, 4));
  }
}

// csBottomRight draws its labels on a clear brush and makes it solid again after each,
// so the markers drawn after a paint still invert their whole length.
TEST_F(Markers, SolidAfterClearLabels) {
  f.ruler->SetCoordinateSystem(csBottomRight);
  f.ruler->SetStartX(0);
  f.ruler->SetStartY(0);
  Paint();
  EXPECT_EQ(f.ruler->Canvas()->Brush()->Style(), vcl::bsSolid);
  f.ruler->PositionBar(vcl::Point(4, 4));  // hx = vy = 16
  EXPECT_EQ(Changed(), (Runs{"y=1 x=28..38", "x=16 y=17..28"}));
}

// On a clear brush the background is transparent, and the dotted pen shows its dots.
TEST_F(Markers, DottedOnAClearBrush) {
  f.ruler->Canvas()->Brush()->SetStyle(vcl::bsClear);
  f.ruler->PositionBar(vcl::Point(5, 4));
  EXPECT_EQ(Changed(), (Runs{"x=28 y=0..2", "x=28 y=6..8", "y=16 x=0..2", "y=16 x=6..8"}));
}

TEST_F(Markers, MoveMoveErasesTheFirst) {
  f.ruler->PositionBar(vcl::Point(5, 4));
  f.ruler->PositionBar(vcl::Point(6, 5));
  EXPECT_EQ(Changed(), (Runs{"x=32 y=0..10", "y=20 x=0..10"}));
  // Back to the first point: the second pair is erased in turn.
  f.ruler->PositionBar(vcl::Point(5, 4));
  EXPECT_EQ(Changed(), (Runs{"x=28 y=0..10", "y=16 x=0..10"}));
}

// A setter forgets the markers: the repaint it asks for clears them, and the next move
// does not invert the old place.
TEST_F(Markers, MoveMoveSetterMove) {
  f.ruler->PositionBar(vcl::Point(5, 4));
  f.ruler->PositionBar(vcl::Point(6, 5));
  f.ruler->SetStartX(2);
  EXPECT_FALSE(f.ruler->BarShown());
  f.form.Update();  // the repaint the setter asked for
  base = Pixels();
  f.ruler->PositionBar(vcl::Point(5, 6));  // hx = 12, vy = 12
  EXPECT_EQ(Changed(), (Runs{"x=24 y=0..10", "y=24 x=0..10"}));
}

// Before that repaint the old markers are still on the screen, and stay.
TEST_F(Markers, MoveAfterSetterBeforeTheRepaint) {
  f.ruler->PositionBar(vcl::Point(5, 4));
  f.ruler->PositionBar(vcl::Point(6, 5));
  f.ruler->SetStartX(2);
  f.ruler->PositionBar(vcl::Point(8, 4));  // hx = 24, vy = 4
  EXPECT_EQ(Changed(), (Runs{"x=32 y=0..10", "x=36 y=0..10", "y=16 x=0..10", "y=20 x=0..10"}));
  f.form.Update();
  base = Pixels();
  Paint();
  EXPECT_EQ(Pixels(), base);
}

// A repaint for another reason leaves the flag set: the next move inverts where the old
// markers were, leaving a line there.
TEST_F(Markers, RepaintBetweenMoves) {
  f.ruler->PositionBar(vcl::Point(5, 4));
  Paint();
  EXPECT_TRUE(f.ruler->BarShown());
  f.ruler->PositionBar(vcl::Point(6, 5));
  EXPECT_EQ(Changed(), (Runs{"x=28 y=0..10", "x=32 y=0..10", "y=16 x=0..10", "y=20 x=0..10"}));
}

// A setter given the value it holds changes nothing: no repaint, markers kept.
TEST_F(Markers, UnchangedSetterKeepsTheMarkers) {
  f.ruler->PositionBar(vcl::Point(5, 4));
  f.ruler->SetStartX(1);
  f.ruler->SetZoom(4);
  EXPECT_TRUE(f.ruler->BarShown());
  EXPECT_TRUE(f.form.InvalidRect().IsEmpty());
  f.ruler->PositionBar(vcl::Point(6, 5));
  EXPECT_EQ(Changed(), (Runs{"x=32 y=0..10", "y=20 x=0..10"}));
}

TEST_F(Markers, PutsThePenBack) {
  vcl::TPen* pen = f.ruler->Canvas()->Pen();
  pen->SetMode(vcl::pmXor);
  pen->SetColor(vcl::clRed);
  pen->SetStyle(vcl::psDash);
  pen->SetWidth(3);
  f.ruler->PositionBar(vcl::Point(5, 4));
  EXPECT_EQ(pen->Mode(), vcl::pmXor);
  EXPECT_EQ(pen->Color(), vcl::clRed);
  EXPECT_EQ(pen->Style(), vcl::psDash);
  EXPECT_EQ(pen->Width(), 3);
}

// Points and zooms that place no marker on the control draw nothing there, and moving
// on from them erases nothing that is shown.
TEST_F(Markers, NothingToPlace) {
  const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  f.ruler->SetStartX(kMin);
  f.ruler->SetStartY(kMax);
  Paint();
  f.ruler->PositionBar(vcl::Point(kMax, kMin));  // 2^32 - 1 dots away, times 4
  EXPECT_TRUE(Changed().empty());
  f.ruler->PositionBar(vcl::Point(kMin + 4, kMax - 1));  // hx = 16, vy = -4
  EXPECT_EQ(Changed(), (Runs{"x=28 y=0..10", "y=8 x=0..10"}));

  for (double zoom : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    f.ruler->SetStartX(1);
    f.ruler->SetStartY(3);
    f.ruler->SetZoom(zoom);
    Paint();
    f.ruler->PositionBar(vcl::Point(1, 3));  // an infinite zoom times 0 is no number either
    EXPECT_TRUE(f.ruler->BarShown());
    f.ruler->PositionBar(vcl::Point(5, 4));
    EXPECT_TRUE(Changed().empty());
  }
}

}  // namespace
}  // namespace kelvra
