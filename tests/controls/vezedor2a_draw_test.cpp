// The ruler's drawing steps, read back through a recording drawing: the order of the
// steps, the label texts and their anchors in each corner layout, Degree off, and the
// states that give strips without ticks or odd geometry.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/vezedor2a_draw.h"

namespace kelvra {
namespace {

// Labels measure 6 pixels per character by 13 pixels, so anchors do not depend on fonts.
class Recording final : public RulerDrawing {
 public:
  void FillStrip(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) override {
    Add("fill " + Str(l) + " " + Str(t) + " " + Str(r) + " " + Str(b));
  }
  void Frame(const std::array<RulerPoint, 5>& p) override {
    std::string s = "frame";
    for (const RulerPoint& q : p) s += " " + Str(q.x) + "," + Str(q.y);
    Add(s);
  }
  void MoveTo(const RulerPoint& p) override { Add("move " + Str(p.x) + "," + Str(p.y)); }
  void LineTo(const RulerPoint& p) override { Add("line " + Str(p.x) + "," + Str(p.y)); }
  // The fixed size lets anchors be worked out by hand: "0.00" is 24 wide, so centring it on column
  // 176 gives 176 - 12 = 164.
  vcl::TSize MeasureLabel(const vcl::AnsiString& text) override {
    return {6 * static_cast<int>(text.Length()), 13};
  }
  // The flag becomes the first word of the step, so a label with the wrong flag fails the
  // comparison even when its anchor is right.
  void Label(const RulerPoint& at, const vcl::AnsiString& text, bool clear) override {
    Add(std::string(clear ? "clear " : "label ") + text.str() + " " + Str(at.x) + "," + Str(at.y));
  }

  std::vector<std::string> steps;

  // The steps that start with `kind`.
  std::vector<std::string> Only(const std::string& kind) const {
    std::vector<std::string> v;
    // With a start position of 0, rfind can match only at the beginning, so a kind found later in
    // a step does not count.
    for (const std::string& s : steps)
      if (s.rfind(kind, 0) == 0) v.push_back(s);
    return v;
  }

 private:
  // The 64-bit parameter keeps coordinates beyond the 32-bit range whole in the recorded text.
  static std::string Str(std::int64_t v) { return std::to_string(v); }
  void Add(std::string s) {
    if (steps.size() < kLimit) steps.push_back(std::move(s));
  }
  static constexpr std::size_t kLimit = 1 << 20;  // a walk that never ends stops here
};

// The values are matched by position and must follow the member order of RulerSetup. At this zoom
// the minor ticks are 10 pixels apart and the labels 100.
RulerSetup Defaults() { return {csTopLeft, uDot, 160, 1.0, 0, 0, {200, 200, 24}, true}; }

Recording Draw(const RulerSetup& setup) {
  Recording r;
  DrawRulerStrips(r, setup);
  return r;
}

// Drawing order holds only within each kind, because the "clear" labels are appended after the
// "label" ones. Each expected list below uses a single kind.
std::vector<std::string> Labels(const RulerSetup& setup) {
  Recording r = Draw(setup);
  std::vector<std::string> v = r.Only("label");
  for (const std::string& s : r.Only("clear")) v.push_back(s);
  return v;
}

TEST(RulerDrawing, DefaultRulerStepByStep) {
  const Recording r = Draw(Defaults());
  ASSERT_GE(r.steps.size(), 6u);
  EXPECT_EQ(r.steps[0], "fill 24 0 200 24");
  // The fill's right and bottom, 200 and 24, lie one past the last pixel, while the frame runs
  // through the last pixels, 199 and 23. The fifth point closes the outline.
  EXPECT_EQ(r.steps[1], "frame 24,0 199,0 199,23 24,23 24,0");
  EXPECT_EQ(r.steps[2], "move 24,23");  // major: across the whole strip
  EXPECT_EQ(r.steps[3], "line 24,0");
  EXPECT_EQ(r.steps[4], "label 0.00 27,1");
  EXPECT_EQ(r.steps[5], "move 34,23");  // minor: a quarter of the strip
  EXPECT_EQ(r.steps[6], "line 34,18");
  // Index 13 is tick 5: two strip steps, three for tick 0 with its label, then two for each of
  // ticks 1 to 4. Its column is 24 + 5 * 10 = 74.
  EXPECT_EQ(r.steps[13], "move 74,23");  // half tick
  EXPECT_EQ(r.steps[14], "line 74,12");
  // The horizontal strip is complete before the vertical one starts.
  const auto vertical = std::find(r.steps.begin(), r.steps.end(), "fill 0 24 24 200");
  // This has to be an ASSERT, since the lines below dereference positions after the iterator.
  ASSERT_NE(vertical, r.steps.end());
  EXPECT_EQ(*(vertical + 1), "frame 0,24 0,199 23,199 23,24 0,24");
  EXPECT_EQ(*(vertical + 2), "move 23,24");
  EXPECT_EQ(*(vertical + 3), "line 0,24");
  EXPECT_EQ(std::count(r.steps.begin(), vertical, std::string("label 1.00 127,1")), 1);
  // Ticks stand at 24, 34 and so on up to 194; the next, at 204, would be past the edge at 200.
  EXPECT_EQ(r.Only("line").size(), 36u);  // 18 ticks per strip
}

TEST(RulerDrawing, LabelTextsAndAnchors) {
  struct Case {
    const char* name;
    RulerSetup setup;
    std::vector<std::string> labels;  // horizontal strip first
  };
  // An inch is 160 * 2 = 320 pixels, so labels an eighth apart are 40 pixels apart. Width 385 just
  // admits the tick for 9/8, at 24 + 360 = 384.
  RulerSetup inches = Defaults();
  inches.Unit = uInch;
  inches.Zoom = 2;
  inches.Size = {385, 100, 24};
  RulerSetup zoom4 = Defaults();
  zoom4.Zoom = 4;
  zoom4.Size = {110, 70, 24};
  // The label 10.00 stands for 1000 dots, which is 500 pixels at this zoom: tick at 524, text 3
  // further right. Height 30 leaves room for the vertical zero only.
  RulerSetup half = Defaults();
  half.Zoom = 0.5;
  half.Size = {600, 30, 24};
  // A centimetre is 160 / 2.54 = 62.99 pixels, so the ticks fall at 86.99 and 149.98 and are cut
  // to 86 and 149, the latter being the last column. Height 24 leaves the vertical strip no
  // length, hence no labels from it.
  RulerSetup cm = Defaults();
  cm.Unit = uCm;
  cm.Size = {150, 24, 24};
  // Zero lies 250 pixels into the horizontal strip, at 274, and -2.00 is at 24 + 50 = 74. The
  // vertical strip starts at 130, so 2.00 is at 24 + 70 = 94.
  RulerSetup negative = Defaults();
  negative.StartX = -250;
  negative.StartY = 130;
  negative.Size = {300, 120, 24};
  RulerSetup negativeInches = negative;  // zoom 2: v = 1/64
  negativeInches.Unit = uInch;
  negativeInches.Zoom = 2;
  RulerSetup bottomLeft = Defaults();
  bottomLeft.Layout = csBottomLeft;
  RulerSetup bottomRight = Defaults();
  bottomRight.Layout = csBottomRight;
  const Case cases[] = {
      {"defaults", Defaults(), {"label 0.00 27,1", "label 1.00 127,1", "label 0.00 1,26", "label 1.00 1,126"}},
      {"csBottomLeft", bottomLeft, {"label 0.00 27,186", "label 1.00 127,186", "label 0.00 1,160", "label 1.00 1,60"}},
      {"csBottomRight: centred, clear",
       bottomRight,
       {"clear 0.00 164,186", "clear 1.00 64,186", "clear 0.00 177,169", "clear 1.00 177,69"}},
      {"inches at zoom 2",
       inches,
       {"label 0 27,1", "label 1/8 67,1", "label 1/4 107,1", "label 3/8 147,1", "label 1/2 187,1", "label 5/8 227,1",
        "label 3/4 267,1", "label 7/8 307,1", "label 1 347,1", "label 9/8 387,1", "label 0 1,26", "label 1/8 1,66"}},
      {"dots at zoom 4",
       zoom4,
       {"label 0.00 27,1", "label 0.10 67,1", "label 0.20 107,1", "label 0.00 1,26", "label 0.10 1,66"}},
      {"dots at zoom 0.5", half, {"label 0.00 27,1", "label 10.00 527,1", "label 0.00 1,26"}},
      {"centimetres", cm, {"label 0.00 27,1", "label 1.00 89,1", "label 2.00 152,1"}},
      {"negative values", negative, {"label -2.00 77,1", "label -1.00 177,1", "label 0.00 277,1", "label 2.00 1,96"}},
      {"negative inches lose the sign",
       negativeInches,
       {"label 3/2 47,1", "label 11/8 87,1", "label 5/4 127,1", "label 9/8 167,1", "label 1 207,1", "label 7/8 247,1",
        "label 3/4 287,1", "label 7/8 1,46", "label 1 1,86"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole lists also catches extra, missing or reordered labels.
    EXPECT_EQ(Labels(c.setup), c.labels);
  }
}

// Each tick gives one move, to the point where its line would have ended, in place of a move and a
// line. Labels are unaffected.
TEST(RulerDrawing, DegreeOffMovesThePenOnly) {
  RulerSetup setup = Defaults();
  setup.Degree = false;
  const Recording r = Draw(setup);
  EXPECT_TRUE(r.Only("line").empty());
  const std::vector<std::string> moves = r.Only("move");
  ASSERT_EQ(moves.size(), 36u);
  EXPECT_EQ(moves[0], "move 24,0");  // the outer end
  EXPECT_EQ(moves[1], "move 34,18");
  EXPECT_EQ(Labels(setup), Labels(Defaults()));
}

// Without a scale, or with nothing to walk, the strips are drawn empty.
TEST(RulerDrawing, StripsWithoutTicks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::string> empty = {"fill 24 0 200 24", "frame 24,0 199,0 199,23 24,23 24,0", "fill 0 24 24 200",
                                          "frame 0,24 0,199 23,199 23,24 0,24"};
  struct Case {
    const char* name;
    TUnit unit;
    std::int32_t dpi;
    double zoom;
    // Only the last case needs a far start: 2147483647 dots at 1e30 pixels each put the tick
    // numbers far above 2^63, about 9.2e18, whereas a start of 0 would keep them small.
    std::int32_t start;
  };
  const Case cases[] = {
      {"zoom 0", uDot, 160, 0, 0},         {"negative zoom", uDot, 160, -2, 0},
      {"NaN zoom", uDot, 160, nan, 0},      {"infinite zoom", uCm, 160, inf, 0},
      {"inches at DPI 0", uInch, 0, 1, 0},  {"centimetres at negative DPI", uCm, -5, 1, 0},
      {"tick numbers past 64 bits", uDot, 160, 1e30, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RulerSetup setup = Defaults();
    setup.Unit = c.unit;
    setup.DPI = c.dpi;
    setup.Zoom = c.zoom;
    setup.StartX = setup.StartY = c.start;
    EXPECT_EQ(Draw(setup).steps, empty);
  }
  RulerSetup unknown = Defaults();
  // Unlike the states above, this layout value yields no steps at all, not even fills and frames.
  unknown.Layout = static_cast<TCoordinateSystem>(3);
  EXPECT_TRUE(Draw(unknown).steps.empty());
}

// Odd thicknesses and sizes give bounded drawing and defined coordinates (the sanitizer
// build checks the arithmetic).
TEST(RulerDrawing, OddThicknessesAndSizes) {
  const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* name;
    RulerSize size;
  };
  const Case cases[] = {
      {"Thick 0", {200, 200, 0}},
      {"Thick -30", {200, 200, -30}},
      {"Thick larger than the control", {200, 200, 1000}},
      {"Thick at the 32-bit minimum", {200, 200, kMin}},
      {"Thick at the 32-bit maximum", {200, 200, kMax}},
      {"a control of no size", {0, 0, 24}},
  };
  for (TCoordinateSystem layout : {csTopLeft, csBottomLeft, csBottomRight}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(int(layout));
      RulerSetup setup = Defaults();
      setup.Layout = layout;
      setup.Size = c.size;
      const Recording r = Draw(setup);
      EXPECT_EQ(r.Only("fill").size(), 2u);
      // At the 32-bit minimum a strip starts 2^31 pixels before the control, and ticks 10 pixels
      // apart would number over 200 million, so the bound holds only if those out of view are
      // skipped.
      EXPECT_LT(r.steps.size(), 10000u);
    }
  }
  // Thick 0: ticks of length 0, from the row above the control to its first row.
  RulerSetup zero = Defaults();
  zero.Size = {200, 200, 0};
  const Recording r = Draw(zero);
  ASSERT_GE(r.steps.size(), 4u);
  EXPECT_EQ(r.steps[2], "move 0,-1");
  EXPECT_EQ(r.steps[3], "line 0,0");
  // The strips now start at 0, so ticks 0 to 190 give 20 per strip, against 18 at the default
  // thickness.
  EXPECT_EQ(r.Only("line").size(), 40u);
}

TEST(RulerDrawing, FarStartsLabelBeyond32BitTickNumbers) {
  RulerSetup setup = Defaults();
  // Ticks 10 pixels apart are 0.1 dot apart here, so the start at 2147483647 dots has tick number
  // 21474836470. Labels are in hundreds of dots, giving 21474836.47.
  setup.Zoom = 100;  // v = 0.001
  setup.StartX = std::numeric_limits<std::int32_t>::max();
  setup.StartY = std::numeric_limits<std::int32_t>::min();
  // Labels are 100 pixels apart, so a second one at 124 would be outside and each strip shows just
  // its first.
  setup.Size = {100, 100, 24};
  // The parentheses around the vector keep the macro from splitting its braced list at the comma.
  EXPECT_EQ(Labels(setup), (std::vector<std::string>{"label 21474836.47 27,1", "label -21474836.48 1,26"}));
}

}  // namespace
}  // namespace kelvra
