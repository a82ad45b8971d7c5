// The ruler's pixels on a form: each corner layout, the states that draw the strips
// without ticks, a label in the canvas font at its anchor, and what Paint leaves alone.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vcl/graphiccontrol.h"
#include "vezedor2a_fixture.h"

namespace kelvra {
namespace {

using Picture = std::vector<std::string>;
using test::RulerForm;

// 40 x 30, Thick 12, dots at zoom 4 (a tick every 4 pixels), StartX 1 and StartY 3 so
// that no major tick (and no label) is in view: quarter ticks 2 pixels long (with the
// frame), half ticks at n = 5 reaching halfway.
struct SmallRuler : RulerForm {
  SmallRuler() : RulerForm(40, 30, 12) {
    ruler->SetZoom(4);
    ruler->SetStartX(1);
    ruler->SetStartY(3);
  }
};

const Picture kTopLeft = {
    "------------############################",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#...............#..........#",
    "------------#...............#..........#",
    "------------#...............#..........#",
    "------------#...#...#...#...#...#...#..#",
    "------------############################",
    "############----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#.........##----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#......#####----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#.........##----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#.........##----------------------------",
    "############----------------------------",
};

// The vertical strip counts upwards from y = H - 1 - T; its frame's bottom row is the
// horizontal strip's top row.
const Picture kBottomLeft = {
    "############----------------------------",
    "#.........##----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#.........##----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#......#####----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#.........##----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#.........##----------------------------",
    "########################################",
    "------------#...#...#...#...#...#...#..#",
    "------------#...#...#...#...#...#...#..#",
    "------------#...............#..........#",
    "------------#...............#..........#",
    "------------#...............#..........#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------############################",
};

// Both strips count from the corner: leftwards from x = W - T, upwards from H - 1 - T.
const Picture kBottomRight = {
    "----------------------------############",
    "----------------------------###........#",
    "----------------------------#..........#",
    "----------------------------#..........#",
    "----------------------------#..........#",
    "----------------------------###........#",
    "----------------------------#..........#",
    "----------------------------#..........#",
    "----------------------------#..........#",
    "----------------------------######.....#",
    "----------------------------#..........#",
    "----------------------------#..........#",
    "----------------------------#..........#",
    "----------------------------###........#",
    "----------------------------#..........#",
    "----------------------------#..........#",
    "----------------------------#..........#",
    "----------------------------###........#",
    "########################################",
    "#...#...#...#...#...#...#...#-----------",
    "#...#...#...#...#...#...#...#-----------",
    "#...........#...............#-----------",
    "#...........#...............#-----------",
    "#...........#...............#-----------",
    "#...........................#-----------",
    "#...........................#-----------",
    "#...........................#-----------",
    "#...........................#-----------",
    "#...........................#-----------",
    "#############################-----------",
};

const Picture kTopLeftFramesOnly = {
    "------------############################",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------#..........................#",
    "------------############################",
    "############----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "#..........#----------------------------",
    "############----------------------------",
};

TEST(RulerPaint, CornerLayouts) {
  const struct {
    TCoordinateSystem layout;
    const Picture& picture;
  } cases[] = {{csTopLeft, kTopLeft}, {csBottomLeft, kBottomLeft}, {csBottomRight, kBottomRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.layout));
    SmallRuler f;
    f.ruler->SetCoordinateSystem(c.layout);
    // Paint sets the colours it draws with, whatever the canvas held.
    f.ruler->Canvas()->Pen()->SetColor(vcl::clRed);
    f.ruler->Canvas()->Brush()->SetColor(vcl::clLime);
    f.form.Update();
    EXPECT_EQ(f.Picture(), c.picture);
  }
}

// Degree off, and every state without a scale: the strips and their frames only.
TEST(RulerPaint, StripsWithoutTicks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    bool degree;
    TUnit unit;
    std::int32_t dpi;
    double zoom;
  } cases[] = {
      {"Degree off", false, uDot, 160, 4},       {"zoom 0", true, uDot, 160, 0},
      {"negative zoom", true, uDot, 160, -4},    {"NaN zoom", true, uCm, 160, nan},
      {"infinite zoom", true, uDot, 160, inf},   {"inches at DPI 0", true, uInch, 0, 4},
      {"centimetres at DPI -1", true, uCm, -1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmallRuler f;
    f.ruler->SetDegree(c.degree);
    f.ruler->SetUnit(c.unit);
    f.ruler->SetDPI(c.dpi);
    f.ruler->SetZoom(c.zoom);
    f.form.Update();
    EXPECT_EQ(f.Picture(), kTopLeftFramesOnly);
  }
}

// Odd thicknesses: what shows of the frames, at the 32-bit limits too. (Ticks 20 pixels
// apart, none of them a major.)
TEST(RulerPaint, OddThicknesses) {
  auto paint = [](std::int32_t thick) {
    SmallRuler f;
    f.ruler->SetZoom(2);
    f.ruler->SetStartX(10);
    f.ruler->SetStartY(10);
    f.ruler->SetThick(thick);
    f.form.Update();
    return f.Picture();
  };
  const Picture zero = paint(0);
  EXPECT_EQ(zero[0], std::string(40, '#'));
  for (int y = 1; y < 30; ++y) EXPECT_EQ(zero[y], "#" + std::string(39, '-')) << y;
  EXPECT_EQ(paint(-10), zero);
  // From 2^31 pixels out the tick numbers differ, and a label of a tick left of the
  // control reaches in; the frames show as for -10.
  const Picture min = paint(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(min[0], zero[0]);
  for (int y = 1; y < 30; ++y) EXPECT_EQ(min[y][0], '#') << y;

  const Picture wide = paint(1000);  // only the frames' far sides reach into the control
  for (int y = 0; y < 29; ++y) EXPECT_EQ(wide[y], std::string(39, '-') + "#") << y;
  EXPECT_EQ(wide[29], std::string(40, '#'));
  EXPECT_EQ(paint(std::numeric_limits<std::int32_t>::max()), wide);
}

// A control that draws one text with a fresh canvas's font, for comparing label pixels.
class TextSample : public vcl::TGraphicControl {
 public:
  TextSample(vcl::TComponent* owner, int x, int y, const char* text)
      : TGraphicControl(owner), x_(x), y_(y), text_(text) {}

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(vcl::clWhite);
    Canvas()->FillRect(ClientRect());
    Canvas()->TextOut(x_, y_, text_);
  }

 private:
  int x_, y_;
  const char* text_;
};

// The default ruler's first label, "0.00" at (27, 1), is the canvas font's text on white:
// the control's own Font and Color are not used.
TEST(RulerPaint, LabelsInTheCanvasFont) {
  RulerForm f(200, 200, 24);
  f.ruler->Font()->SetHeight(-30);
  f.ruler->Font()->SetColor(vcl::clRed);
  f.ruler->SetColor(vcl::clNavy);
  f.form.Update();

  vcl::TForm reference(nullptr);
  reference.SetBounds(0, 0, 200, 200);
  auto* sample = new TextSample(&reference, 27, 1, "0.00");
  sample->SetBounds(0, 0, 200, 200);
  sample->SetParent(&reference);
  reference.Update();

  int glyphPixels = 0;
  for (int y = 1; y < 14; ++y) {
    for (int x = 27; x < 60; ++x) {
      ASSERT_EQ(f.form.Pixel(x, y), reference.Pixel(x, y)) << x << "," << y;
      glyphPixels += reference.Pixel(x, y) != vcl::clWhite;
    }
  }
  EXPECT_GT(glyphPixels, 20);
}

}  // namespace
}  // namespace kelvra
