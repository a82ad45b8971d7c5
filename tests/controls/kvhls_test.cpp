// KvHLS: layouts, the setters with their events and repaints, points to values, drags
// through the form, and the images: checked pixel by pixel against their description by
// position, and the images kept between paints against images built afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "controls/kvhls.h"
#include "platform/vcl/forms.h"
#include "utils/tclrutil.h"

namespace kelvra {
namespace {

// Drives an HLS colour picker inside a form and compares what it reports and draws with expected
// values. The subclass below counts paints. The fixture puts one on a form, logs its events and
// turns control coordinates into form input, so a test typically calls Mark, acts, then compares
// the log and the paint count. For the images, functions of the pixel position give the expected
// bytes, markers are added through a canvas, and the result must equal the control's bitmaps byte
// for byte. A second control, drawn by direct calls, is the reference for images kept between
// paints.
class CountingHLS : public KvHLS {
 public:
  using KvHLS::KvHLS;
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    KvHLS::Paint();
  }
};

// The form must stay declared before the control, since the control's initializer passes it as the
// owner. As in the VCL, the owner frees its components, so the fixture has no delete for the
// control.
struct Hls : ::testing::Test {
  vcl::TForm form{nullptr};
  CountingHLS* hls = new CountingHLS(&form);
  std::vector<std::string> events;

  // Ends with an Update so that the first paint is already done when a test body starts; otherwise
  // that pending paint could be counted as a result of the test's first action.
  void SetUp() override {
    form.SetBounds(0, 0, 420, 330);
    hls->SetBounds(10, 10, 300, 200);
    hls->SetParent(&form);
    Listen();
    form.Update();
  }
  void Listen() {
    hls->OnHueChange = [this](vcl::TObject* s) { Log("hue", s); };
    hls->OnLigChange = [this](vcl::TObject* s) { Log("lig", s); };
    hls->OnSatChange = [this](vcl::TObject* s) { Log("sat", s); };
    hls->OnColorChange = [this](vcl::TObject* s) { Log("color", s); };
  }
  // Also checks the sender, so an event raised with another object fails here whichever test runs.
  // The "+" compares the paint count at the moment of the event, which is how the tests tell a
  // repaint before the event from one after it.
  void Log(const char* name, vcl::TObject* sender) {
    EXPECT_EQ(sender, hls);
    events.push_back(name + std::string(hls->paints > paintsBefore ? "+" : ""));
  }
  // Events are logged with "+" when the control has repainted since Mark().
  void Mark() {
    events.clear();
    paintsBefore = hls->paints;
  }
  void Down(int x, int y) { form.FeedMouseDown(vcl::mbLeft, hls->Left() + x, hls->Top() + y); }
  void Up(int x, int y) { form.FeedMouseUp(vcl::mbLeft, hls->Left() + x, hls->Top() + y); }
  // Takes modifier keys but no button: whether the move counts as a drag follows from the Down and
  // Up fed earlier. The same move fires events between the two and none after Up.
  void Move(int x, int y, vcl::TShiftState keys = {}) { form.FeedMouseMove(hls->Left() + x, hls->Top() + y, keys); }
  std::vector<int> Values() const { return {hls->Hue(), hls->Lig(), hls->Sat()}; }
  int paintsBefore = 0;
};

TEST_F(Hls, Defaults) {
  EXPECT_EQ(hls->Kind(), TKindHLS::HSeparation);
  EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(hls->Color(), 0);
  EXPECT_TRUE(hls->ControlStyle().Contains(vcl::csOpaque));
  EXPECT_FALSE(hls->RingDrag() || hls->TriangleDrag());
}

// The expected sides come from sevenths of the long direction alone: 300 / 7 = 42, each image is 3
// * 42 = 126 wide, and the second starts at 4 * 42 = 168. The other dimension does not limit them,
// so 301 by 50 still expects images 129 high. The radius is side / 2 for an odd side (129 gives
// 64) and one less for an even side (126 gives 62, 0 gives -1).
TEST_F(Hls, SeparatedLayouts) {
  struct Case {
    TKindHLS kind;
    int width, height;
    int side, radius;
    vcl::TRect hs, l;
  };
  const Case cases[] = {
      {TKindHLS::HSeparation, 300, 200, 126, 62, {0, 0, 126, 126}, {168, 0, 294, 126}},
      {TKindHLS::VSeparation, 200, 300, 126, 62, {0, 0, 126, 126}, {0, 168, 126, 294}},
      {TKindHLS::HSeparation, 301, 50, 129, 64, {0, 0, 129, 129}, {172, 0, 301, 129}},  // odd side
      {TKindHLS::HSeparation, 13, 50, 3, 1, {0, 0, 3, 3}, {4, 0, 7, 3}},
      {TKindHLS::VSeparation, 50, 6, 0, -1, {0, 0, 0, 0}, {0, 0, 0, 0}},  // below 7: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    hls->SetHLSKind(c.kind);
    hls->SetBounds(0, 0, c.width, c.height);
    hls->CalculatePosition();
    EXPECT_EQ(hls->ImageWidth(), c.side);
    EXPECT_EQ(hls->ImageHeight(), c.side);
    EXPECT_EQ(hls->Radius(), c.radius);
    EXPECT_EQ(hls->HSRect(), c.hs);
    EXPECT_EQ(hls->LRect(), c.l);
  }
}

// The expected side is the smaller dimension less 4, rounded down to even: 151 gives 147, then
// 146. The slope is the triangle's half height over its length, with the apex at R + r: 98 + 78 =
// 176, 176 - 59 = 117, so 67 / 117. The intercept is the apex column times that slope, cut to a
// whole number: 176 * 67 / 117 = 100.8 gives 100.
TEST_F(Hls, UnionLayout) {
  struct Case {
    int width, height;
    int side, R, r, w, mid, h, x0, X2;
    double k;
  };
  const Case cases[] = {
      {300, 200, 196, 98, 78, 10, 88, 67, 59, 100, 67.0 / 117},
      {151, 400, 146, 73, 58, 7, 65, 49, 44, 73, 49.0 / 87},  // odd: m - 5
      {10, 10, 6, 3, 2, 0, 2, 1, 2, 1, 1.0 / 3},              // the smallest triangle
      {9, 9, 4, 2, 1, 0, 1, 0, 1, 0, 0.0},                    // r < 2: none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    hls->SetHLSKind(TKindHLS::Union);
    hls->SetBounds(0, 0, c.width, c.height);
    hls->CalculatePosition();
    EXPECT_EQ(hls->ImageWidth(), c.side);
    EXPECT_EQ(hls->Radius(), c.R);
    EXPECT_EQ(hls->InnerRadius(), c.r);
    EXPECT_EQ(hls->RingHalfWidth(), c.w);
    EXPECT_EQ(hls->RingMidRadius(), c.mid);
    EXPECT_EQ(hls->TriHalfHeight(), c.h);
    EXPECT_EQ(hls->TriLeft(), c.x0);
    EXPECT_EQ(hls->TriIntercept(), c.X2);
    EXPECT_DOUBLE_EQ(hls->TriSlope(), c.k);
    EXPECT_EQ(hls->HSRect(), vcl::Rect(2, 2, c.side + 2, c.side + 2));
  }
}

TEST_F(Hls, SettersClampFireAndRepaintFirst) {
  struct Case {
    void (KvHLS::*set)(int);
    int (KvHLS::*get)() const;
    int value, stored;
    const char* event;
  };
  // The order of the rows matters, because each call starts from the value the row before it
  // stored. 361 is clamped to the 359 already stored by 400 and must still fire, so the test for
  // an unchanged value has to look at the argument before clamping.
  const Case cases[] = {
      {&KvHLS::SetHue, &KvHLS::Hue, 360, 360, "hue+"}, {&KvHLS::SetHue, &KvHLS::Hue, 400, 359, "hue+"},
      {&KvHLS::SetHue, &KvHLS::Hue, 361, 359, "hue+"}, {&KvHLS::SetHue, &KvHLS::Hue, -5, 0, "hue+"},
      {&KvHLS::SetHue, &KvHLS::Hue, 200, 200, "hue+"}, {&KvHLS::SetLig, &KvHLS::Lig, 150, 100, "lig+"},
      {&KvHLS::SetLig, &KvHLS::Lig, -3, 0, "lig+"},    {&KvHLS::SetSat, &KvHLS::Sat, 101, 100, "sat+"},
      {&KvHLS::SetSat, &KvHLS::Sat, 40, 40, "sat+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Mark();
    (hls->*c.set)(c.value);
    EXPECT_EQ((hls->*c.get)(), c.stored);
    EXPECT_EQ(events, (std::vector<std::string>{c.event, "color+"}));
  }
  Mark();
  hls->SetSat(40);  // the current value
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hls->paints, paintsBefore);

  hls->SetLig(50);
  hls->SetSat(100);
  hls->SetHue(120);
  EXPECT_EQ(hls->Color(), vcl::clLime);
  EXPECT_EQ(hls->RGBQuad().rgbGreen, 255);
  EXPECT_EQ(hls->RGBQuad().rgbRed, 0);

  form.Update();
  // Column 200 lies in the panel, which starts at 168, and right of the wheel, which ends at 198.
  // Proving that the panel was painted gives meaning to the later check that the area right of the
  // wheel is back to the background after the change of kind.
  ASSERT_NE(form.Pixel(10 + 200, 10 + 60), vcl::TColor(0xC0C0C0));  // the panel
  Mark();
  hls->SetHLSKind(TKindHLS::Union);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hls->paints, paintsBefore + 1);
  // The whole control was filled with clBtnFace first; the wheel covers only its part.
  EXPECT_EQ(form.Pixel(10 + 250, 10 + 60), vcl::TColor(0xC0C0C0));
  EXPECT_EQ(form.Pixel(10 + 299, 10 + 199), vcl::TColor(0xC0C0C0));
}

// The events carry no "+", so the single repaint must come after all four, unlike in the single
// setters, where it comes first.
TEST_F(Hls, ColorSetsTheValuesThenFiresAllFourThenRepaints) {
  hls->SetHue(200);
  struct Case {
    vcl::TColor color;
    int hue, lig, sat;
  };
  // The rows build on each other, as greys, black and white keep the hue of the row before. TColor
  // holds blue in the high byte and red in the low one, so 0xFF8000 is blue 255, green 128.
  const Case cases[] = {
      {0x0000FF, 0, 50, 100},    // red
      {0x808080, 0, 50, 0},      // a grey keeps the hue (0, from red)
      {0xFF8000, 209, 50, 100},  // blue 255, green 128: H = (4 - 128 / 255) * 60
      {0x000000, 209, 0, 0},     // black: hue kept, Lig and Sat 0
      {0xFFFFFF, 209, 100, 0},
      {static_cast<vcl::TColor>(vcl::clBtnFace), 0, 2, 100},  // not resolved: red 15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    Mark();
    hls->SetColor(c.color);
    EXPECT_EQ(Values(), (std::vector<int>{c.hue, c.lig, c.sat}));
    // The assigned colour must come back exactly and not be computed again from the whole-number
    // values: hue 209 with Lig 50 and Sat 100 would give a green near 132, not the 128 of
    // 0xFF8000.
    EXPECT_EQ(hls->Color(), c.color);
    EXPECT_EQ(events, (std::vector<std::string>{"color", "hue", "lig", "sat"}));
    EXPECT_EQ(hls->paints, paintsBefore + 1);
  }
  EXPECT_EQ(hls->RGBQuad().rgbRed, 15);
  EXPECT_EQ(hls->RGBQuad().rgbBlue, 0);
  Mark();
  hls->SetColor(hls->Color());  // the same colour still fires and repaints
  EXPECT_EQ(events, (std::vector<std::string>{"color", "hue", "lig", "sat"}));
  EXPECT_EQ(hls->paints, paintsBefore + 1);
}

TEST_F(Hls, DiscAndPanelPointsToValues) {
  hls->CalculatePosition();  // R = 62
  struct Case {
    int x, y, hue, sat;
  };
  // Sat is the distance from the centre in percent of R, cut to a whole number: 10 / 62 gives 16
  // and 50 / 62 gives 80. The centre row counts as part of the lower half, whose hue is an angle
  // plus 180, so 3 o'clock is 360 and not 0.
  const Case disc[] = {
      {72, 62, 360, 16},   // 3 o'clock on the centre row
      {52, 62, 180, 16},   // 9 o'clock
      {62, 62, 180, 0},    // the centre
      {62, 12, 90, 80},    // straight up
      {62, 112, 270, 80},  // straight down
      {125, 125, 315, 100}, {0, 0, 135, 100},  // beyond the rim: the direction's hue, Sat 100
  };
  for (const Case& c : disc) {
    hls->CMoveHS(c.x, c.y);
    EXPECT_EQ(hls->Hue(), c.hue) << c.x << "," << c.y;
    EXPECT_EQ(hls->Sat(), c.sat) << c.x << "," << c.y;
  }
  // Lig falls from 100 at the top to 0 at row 2 * R = 124: row 31 is a quarter of the way down and
  // gives 75. Row 125 exists in the image of side 126 but lies past the scale, so it is held at 0.
  const std::pair<int, int> panel[] = {{0, 100}, {62, 50}, {124, 0}, {125, 0}, {31, 75}};
  for (const auto& [y, lig] : panel) {
    hls->CMoveL(y);
    EXPECT_EQ(hls->Lig(), lig) << y;
  }
}

TEST_F(Hls, RingAndTrianglePointsToValues) {
  hls->SetHLSKind(TKindHLS::Union);
  hls->CalculatePosition();  // R 98, h 67, x0 59
  hls->Change_HS(98 + 88, 98);
  EXPECT_EQ(hls->Hue(), 360);
  hls->Change_HS(98, 10);
  EXPECT_EQ(hls->Hue(), 90);
  struct Case {
    int x, y, lig, sat;
  };
  // Lig runs over the rows from R - h = 31 to R + h = 165, and Sat over the columns from 59 to the
  // apex at 176. Points outside must be held at the nearest end, so a drag that leaves the
  // triangle still gives values from 0 to 100.
  const Case triangle[] = {
      {59, 98, 50, 0},     // the vertical side's middle
      {59, 31, 100, 0},    // its top
      {59, 165, 0, 0},     // its bottom
      {59, 20, 100, 0},    // above: clamped
      {176, 98, 50, 100},  // the apex
      {100, 98, 50, 35},   // (100 - 59) * 100 / 117
      {200, 98, 50, 100},  // beyond the apex: clamped
  };
  for (const Case& c : triangle) {
    hls->Change_LS(c.x, c.y);
    EXPECT_EQ(hls->Lig(), c.lig) << c.x << "," << c.y;
    EXPECT_EQ(hls->Sat(), c.sat) << c.x << "," << c.y;
  }
}

// The logged events have no "+", so in a drag the repaint comes once, after the events, although
// two values may change. Setting Hue and Sat through their own setters would repaint before each
// event instead.
TEST_F(Hls, SeparatedDragsThroughTheForm) {
  Down(72, 62);  // the press itself does nothing in the separated kinds
  Mark();
  Move(72, 62);
  EXPECT_EQ(events, (std::vector<std::string>{"hue", "sat", "color"}));
  EXPECT_EQ(hls->Hue(), 360);
  EXPECT_EQ(hls->Sat(), 16);
  EXPECT_EQ(hls->paints, paintsBefore + 1);

  Mark();
  Move(200, 31);  // the panel at (168, 0)
  EXPECT_EQ(events, (std::vector<std::string>{"lig", "color"}));
  EXPECT_EQ(hls->Lig(), 75);
  EXPECT_EQ(hls->Color(), HLS2TColor(360, 75 * 0.01, 16 * 0.01));

  Mark();
  Move(140, 150);  // between and below the images
  EXPECT_EQ(events, (std::vector<std::string>{"color"}));

  Mark();
  Move(72, 30, vcl::TShiftState{vcl::ssShift});  // with Shift: nothing, but a repaint
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hls->Hue(), 360);
  EXPECT_EQ(hls->paints, paintsBefore + 1);

  Up(72, 30);
  Mark();
  Move(72, 30);  // no button
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hls->paints, paintsBefore + 1);
}

// A press arms the ring or the triangle, and later moves change values just in the armed zone. The
// event of the zone under the mouse fires even when it is not the armed one, so a hue event here
// does not prove that the hue changed.
TEST_F(Hls, UnionDragsActOnTheZoneOfTheLastPress) {
  hls->SetHLSKind(TKindHLS::Union);
  form.Update();
  // The wheel's centre is at (100, 100) in the control; ring from 78 to 98.
  Down(100 + 88, 100);
  EXPECT_TRUE(hls->RingDrag());
  EXPECT_FALSE(hls->TriangleDrag());
  Mark();
  Move(100, 100 - 88);  // up on the ring
  EXPECT_EQ(events, (std::vector<std::string>{"hue", "color"}));
  EXPECT_EQ(hls->Hue(), 90);

  const std::vector<int> before = Values();
  Mark();
  Move(100 + 20, 100);  // inside the ring while the ring is armed: nothing changes
  EXPECT_EQ(events, (std::vector<std::string>{"lig", "sat", "color"}));
  EXPECT_EQ(Values(), before);
  Up(120, 100);

  // The wheel's rectangle starts at (2, 2), so (1, 1) misses it. (4, 4) is inside but 96 *
  // sqrt(2), about 136, from the centre, which is beyond R = 98. Neither press may clear the
  // arming left by the earlier one on the ring.
  Down(1, 1);  // outside the wheel's rectangle: the arming stays
  Up(1, 1);
  Down(4, 4);  // inside the rectangle but beyond R: stays too
  Up(4, 4);
  EXPECT_TRUE(hls->RingDrag());

  // The ring's edges belong to it: d = r and d = R arm the ring, just inside r the triangle.
  const struct {
    int x, y;
    bool ring;
  } presses[] = {{100 + 77, 100, false}, {100 + 78, 100, true}, {100, 100 - 77, false}, {100, 2, true}};
  for (const auto& p : presses) {
    Down(p.x, p.y);
    Up(p.x, p.y);
    form.Elapse(1000);  // no double clicks
    EXPECT_EQ(hls->RingDrag(), p.ring) << p.x << "," << p.y;
    EXPECT_EQ(hls->TriangleDrag(), !p.ring) << p.x << "," << p.y;
  }

  // The whole area inside the ring arms the triangle, not just the triangle's own pixels: the
  // presses 77 from the centre above did so too.
  Down(100, 100);
  EXPECT_TRUE(hls->TriangleDrag());
  EXPECT_FALSE(hls->RingDrag());
  Move(61, 100);  // the triangle's vertical side (image column 59)
  EXPECT_EQ(hls->Lig(), 50);
  EXPECT_EQ(hls->Sat(), 0);
  Mark();
  Move(100, 100 - 88);  // onto the ring while the triangle is armed: only the event
  EXPECT_EQ(events, (std::vector<std::string>{"hue", "color"}));
  EXPECT_EQ(hls->Hue(), 90);
  Mark();
  Move(196, 196);  // in the rectangle, beyond R: only ChangeColor
  EXPECT_EQ(events, (std::vector<std::string>{"color"}));
}

// ---- Images ------------------------------------------------------------------------------

using Pixels = std::vector<std::uint8_t>;  // S rows of 3 * S bytes, blue green red

// Takes 3 * Width bytes from each row by its own pointer, so padding behind a row's pixels, or
// rows stored bottom up, cannot affect the comparison. An image of height 0 gives an empty result.
Pixels BytesOf(vcl::TBitmap& image) {
  Pixels out;
  for (int y = 0; y < image.Height(); ++y) {
    const auto* row = static_cast<const std::uint8_t*>(image.ScanLine(y));
    out.insert(out.end(), row, row + 3 * image.Width());
  }
  return out;
}

// Keep the form of this arithmetic: the hue goes into HLS2RGB and the resulting bytes are compared
// exactly, so a rounding difference from rearranged factors could change a byte.
double Deg(double y, double x) { return std::atan2(y, x) * 180.0 * (1.0 / std::numbers::pi); }

// Each image described pixel by pixel from the position, as its builder's loops would
// leave it (the background where nothing is drawn).
struct Expected {
  int side;
  Pixels bytes;
  // Starts with every byte at 0xC0, the grey the tests expect for clBtnFace, so a pixel skipped by
  // a description must still show the background in the control's image.
  explicit Expected(int s) : side(s), bytes(3 * static_cast<std::size_t>(s) * s, 0xC0) {}
  void Put(int row, int col, double H, double L, double S) {
    std::uint8_t r, g, b;
    HLS2RGB(H, L, S, r, g, b);
    std::uint8_t* p = &bytes[(static_cast<std::size_t>(row) * side + col) * 3];
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
};

// The rim rows, where i equals R, stay background, so with R = 62 the drawn rows are 1 to 123. Row
// R takes the lower half's formula: at x = 10 it gives Deg(0, -10) + 180 = 360, where the upper
// half's would give 0.
Expected Disc(int S, int R) {
  Expected e(S);
  for (int row = 0; row < S; ++row)
    for (int col = 0; col < S; ++col) {
      const int i = std::abs(row - R), x = col - R;
      if (i >= R || std::abs(x) > static_cast<int>(std::sqrt(double(R * R - i * i)))) continue;
      const double s = std::sqrt(double(x * x + i * i)) / R;
      // The centre row is written twice; the lower half's colour stays.
      const double hue = row < R ? Deg(i, x) : (i == 0 && x == 0 ? 180 : Deg(i, -x) + 180);
      e.Put(row, col, hue, 0.5, s);
    }
  return e;
}

// Each row holds one lightness, with saturation rising from 0 at the left to 1 at the last column.
// Rows shorten by two pixels per step from the middle: with R = 62 the centre row spans columns 0
// to 124, and the top row is the single pixel where n is 0, which must not be divided by.
Expected Panel(int S, int R, int hue) {
  Expected e(S);
  for (int row = 0; row < S; ++row)
    for (int col = 0; col < S; ++col) {
      const int i = std::abs(row - R), n = 2 * (R - i);
      if (i > R || col > n) continue;
      const double L = row < R ? 0.5 + double(i) / (2 * R) : 0.5 - double(i) / (2 * R);
      e.Put(row, col, hue, L, n == 0 ? 0 : double(col) / n);
    }
  return e;
}

// Draws the ring first and the triangle over it. The ring depends on the position alone, while the
// triangle takes its hue from the argument.
Expected Wheel(const KvHLS& c, int hue) {
  const int S = c.ImageWidth(), R = c.Radius(), r = c.InnerRadius(), h = c.TriHalfHeight(), x0 = c.TriLeft();
  const double k = c.TriSlope();
  Expected e(S);
  for (int row = 0; row < S; ++row)
    for (int col = 0; col < S; ++col) {
      const int y = row - R, x = col - R;
      if (y >= R || std::abs(x) > static_cast<int>(std::sqrt(double(R * R - y * y)))) continue;
      if (static_cast<int>(std::sqrt(double(x * x + y * y))) < r) continue;
      e.Put(row, col, y < 0 ? Deg(-y, x) : Deg(y, -x) + 180, 0.5, 1.0);
    }
  if (h > 0 && k > 0) {
    for (int row = R - h; row <= R + h; ++row)
      for (int col = x0; col < S; ++col) {
        const int b = std::abs(row - R), cc = col - x0;
        // The row's width in columns, kept as a fraction because Sat is cc / wb. At the default
        // size the centre row gives 100 * 117 / 67 - 59 = 115.6, so columns 0 to 115 are drawn. At
        // b = 66 it is 0.4, a single pixel, and at b = 67 it is negative, so the two end rows stay
        // empty.
        const double wb = (c.TriIntercept() - b) / k - x0;
        if (cc > wb) continue;
        const double L = row > R ? double(h - b) / (2 * h) : double(h + b) / (2 * h);
        e.Put(row, col, hue, L, wb == 0 ? 0 : cc / wb);
      }
  }
  return e;
}

// The markers drawn into a copy of the expected image with the same canvas calls.
Pixels WithMarkers(const Expected& e, const std::function<void(vcl::TCanvas&)>& draw) {
  vcl::TBitmap image;
  image.SetPixelFormat(vcl::pf24bit);
  image.SetSize(e.side, e.side);
  for (int y = 0; y < e.side; ++y)
    std::memcpy(image.ScanLine(y), &e.bytes[static_cast<std::size_t>(y) * e.side * 3], 3 * e.side);
  vcl::TCanvas& c = *image.Canvas();
  c.Brush()->SetColor(vcl::clBtnFace);
  // In xor mode the white pen inverts what lies beneath, so the expected image has to be complete
  // before a marker is drawn. Using the canvas here means that the rules for which pixels a line
  // or an ellipse covers need not be described again.
  c.Pen()->SetMode(vcl::pmXor);
  c.Pen()->SetColor(vcl::clWhite);
  draw(c);
  return BytesOf(image);
}

TEST_F(Hls, SeparatedImagesAtTheDefaultSize) {
  for (TKindHLS kind : {TKindHLS::HSeparation, TKindHLS::VSeparation}) {
    hls->SetHLSKind(kind);
    hls->SetBounds(10, 10, kind == TKindHLS::HSeparation ? 300 : 200, kind == TKindHLS::HSeparation ? 200 : 300);
    hls->SetHue(300);
    hls->SetSat(70);
    hls->SetLig(35);
    form.Invalidate();
    form.Update();
    const int S = 126, R = 62;
    const double theta = 300 * std::numbers::pi / 180, cx = std::cos(theta) * R, sy = std::sin(theta) * R;
    const Pixels disc = WithMarkers(Disc(S, R), [&](vcl::TCanvas& c) {
      c.MoveTo(R, R);
      c.LineTo(R + static_cast<int>(cx), R - static_cast<int>(sy));
      // The marker's sum is cut to a whole number after R is added, whereas the line's end cuts
      // the offset first. For a negative offset the two can differ by a pixel, so they must not be
      // merged. Here my is 62 + 37.6, cut to 99.
      const int mx = static_cast<int>(70 * cx * 0.01 + R), my = static_cast<int>(R - 70 * sy * 0.01);
      c.Rectangle(mx - 2, my - 2, mx + 2, my + 2);
    });
    const Pixels panel = WithMarkers(Panel(S, R, 300), [&](vcl::TCanvas& c) {
      c.MoveTo(0, 124 - (124 * 35) / 100);
      c.LineTo(124, 124 - (124 * 35) / 100);
    });
    EXPECT_EQ(BytesOf(*hls->HSBitmap()), disc);
    EXPECT_EQ(BytesOf(*hls->LBitmap()), panel);
    // Shown 1:1 at their rectangles.
    for (const auto& [rect, bytes] : {std::pair{hls->HSRect(), &disc}, std::pair{hls->LRect(), &panel}}) {
      for (int y = 0; y < S; y += 5)
        for (int x = 0; x < S; x += 3) {
          const std::uint8_t* p = &(*bytes)[(static_cast<std::size_t>(y) * S + x) * 3];
          ASSERT_EQ(form.Pixel(10 + rect.left + x, 10 + rect.top + y), vcl::TColor(p[2] | p[1] << 8 | p[0] << 16));
        }
    }
  }
}

TEST_F(Hls, UnionImageAtTheDefaultSize) {
  hls->SetHLSKind(TKindHLS::Union);
  hls->SetHue(40);
  hls->SetSat(60);
  hls->SetLig(80);
  form.Update();
  const int R = 98, m = 5, h = 67, x0 = 59, X2 = 100;
  const double k = 67.0 / 117, theta = 40 * std::numbers::pi / 180;
  const Pixels wheel = WithMarkers(Wheel(*hls, 40), [&](vcl::TCanvas& c) {
    const double x = 88 * std::cos(theta), y = 88 * std::sin(theta);
    c.Ellipse(static_cast<int>(x + (R - m)), static_cast<int>((R - m) - y), static_cast<int>(x + (R + m)),
              static_cast<int>((R + m) - y));
    // Whole-number divisions fix the triangle marker: ty = 165 - 10720 / 100 = 58, which is 40
    // rows above the centre. That row is 60 * 117 / 67 - 59 = 45.8 wide, cut to 45, and tx = 59 +
    // 2700 / 100 = 86.
    const int ty = R + h - (2 * h * 80) / 100;
    const int wrow = static_cast<int>((X2 - std::abs(ty - R)) / k - x0);
    const int tx = x0 + (wrow * 60) / 100;
    c.Ellipse(tx - m, ty - m, tx + m, ty + m);
  });
  EXPECT_EQ(BytesOf(*hls->HSBitmap()), wheel);
  EXPECT_EQ(form.Pixel(10 + 2 + 100, 10 + 2 + 6), vcl::TColor(wheel[(6 * 196 + 100) * 3 + 2] |
                                                             wheel[(6 * 196 + 100) * 3 + 1] << 8 |
                                                             wheel[(6 * 196 + 100) * 3] << 16));
}

// The images as the plain sequence builds them: every pixel computed again on a control
// that has painted nothing before.
std::pair<Pixels, Pixels> Uncached(TKindHLS kind, int width, int height, int hue, int lig, int sat) {
  KvHLS fresh(nullptr);
  fresh.SetHLSKind(kind);
  fresh.SetBounds(0, 0, width, height);
  fresh.SetHue(hue);
  fresh.SetLig(lig);
  fresh.SetSat(sat);
  // Must come before the bitmaps are prepared, as their size is read from the layout. The values
  // are passed to the drawing calls again below, because those take them as arguments.
  fresh.CalculatePosition();
  auto prepare = [&](vcl::TBitmap& b) {
    b.SetPixelFormat(vcl::pf24bit);
    b.SetSize(fresh.ImageWidth(), fresh.ImageHeight());
    b.Canvas()->Brush()->SetColor(vcl::clBtnFace);
    b.Canvas()->FillRect(vcl::Rect(0, 0, b.Width(), b.Height()));
    b.Canvas()->Pen()->SetMode(vcl::pmXor);
    b.Canvas()->Pen()->SetColor(vcl::clWhite);
  };
  prepare(*fresh.HSBitmap());
  if (kind == TKindHLS::Union) {
    // The order counts: the markers invert the pixels under them, so the ring and the triangle
    // have to be in place first.
    fresh.Draw_Circle();
    fresh.Draw_TriAngle(hue);
    fresh.Draw_RingPoint(hue);
    fresh.Draw_TPoint(sat, lig);
    return {BytesOf(*fresh.HSBitmap()), {}};
  }
  fresh.CDrawHS();
  fresh.CDrawHSBar(hue, sat);
  prepare(*fresh.LBitmap());
  fresh.CDrawL();
  fresh.CDrawLBar(lig);
  return {BytesOf(*fresh.HSBitmap()), BytesOf(*fresh.LBitmap())};
}

TEST_F(Hls, KeptImagesEqualImagesBuiltAfresh) {
  struct Step {
    TKindHLS kind;
    int width, height, hue, lig, sat;
  };
  // The steps run on one control, so each meets the images left by the one before. They change Lig
  // and Sat alone, the hue alone, the size, or the kind. Hue 241 follows a separated step after a
  // wheel at 240, so a triangle kept from the older hue would show up as a difference.
  const Step steps[] = {
      {TKindHLS::HSeparation, 300, 200, 0, 50, 100}, {TKindHLS::HSeparation, 300, 200, 0, 20, 30},
      {TKindHLS::HSeparation, 300, 200, 137, 20, 30}, {TKindHLS::HSeparation, 301, 90, 137, 90, 0},
      {TKindHLS::VSeparation, 301, 90, 360, 0, 100},  {TKindHLS::VSeparation, 120, 133, 359, 100, 5},
      {TKindHLS::Union, 120, 133, 359, 100, 5},       {TKindHLS::Union, 120, 133, 12, 100, 5},
      {TKindHLS::Union, 120, 133, 12, 33, 77},        {TKindHLS::Union, 201, 201, 12, 33, 77},
      {TKindHLS::Union, 202, 150, 240, 60, 60},       {TKindHLS::HSeparation, 202, 150, 240, 60, 60},
      {TKindHLS::Union, 202, 150, 241, 60, 60},       {TKindHLS::Union, 13, 11, 180, 50, 50},
      {TKindHLS::HSeparation, 13, 11, 180, 50, 50},   {TKindHLS::Union, 7, 7, 90, 50, 50},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(static_cast<int>(s.kind)) + " " + std::to_string(s.width) + "x" +
                 std::to_string(s.height) + " hue " + std::to_string(s.hue));
    hls->SetHLSKind(s.kind);
    hls->SetBounds(10, 10, s.width, s.height);
    hls->SetHue(s.hue);
    hls->SetLig(s.lig);
    hls->SetSat(s.sat);
    hls->Refresh();
    const auto [hs, l] = Uncached(s.kind, s.width, s.height, s.hue, s.lig, s.sat);
    EXPECT_EQ(BytesOf(*hls->HSBitmap()), hs);
    if (s.kind != TKindHLS::Union) {
      EXPECT_EQ(BytesOf(*hls->LBitmap()), l);
    }
  }
}

// Controls too small for the layouts: no writes outside an image (the sanitizers watch),
// no triangle below an inner radius of 2, and every drag handled.
TEST_F(Hls, TinyControlsPaintAndDragSafely) {
  for (TKindHLS kind : {TKindHLS::HSeparation, TKindHLS::VSeparation, TKindHLS::Union}) {
    std::vector<std::pair<int, int>> sizes = {{300, 1}, {1, 200}, {0, 200}, {300, 0}};
    // Sizes 0 to 13 cross both limits: the separated kinds have no image below 7, and the wheel
    // gets its first triangle at 10, where the side is 6 and the inner radius 2.
    for (int size = 0; size <= 13; ++size) sizes.push_back({size, size});
    for (const auto& [width, height] : sizes) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " " + std::to_string(width) + "x" + std::to_string(height));
      hls->SetHLSKind(kind);
      hls->SetBounds(10, 10, width, height);
      hls->SetHue(77);
      hls->SetLig(60);
      hls->SetSat(60);
      form.Invalidate();
      form.Update();
      for (int y = 0; y < std::min(height, 16); ++y) {
        Down(y, y);
        for (int x = 0; x < std::min(width, 16); ++x) Move(x, y);
        Up(y, y);
      }
      if (kind == TKindHLS::Union && hls->InnerRadius() < 2) {
        EXPECT_EQ(hls->TriHalfHeight(), 0);
        // Only ring pixels (fully saturated: one component 255, one 0) and background;
        // the ring marker has no size here.
        const Pixels bytes = BytesOf(*hls->HSBitmap());
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
          const bool background = bytes[i] == 0xC0 && bytes[i + 1] == 0xC0 && bytes[i + 2] == 0xC0;
          const int hi = std::max({bytes[i], bytes[i + 1], bytes[i + 2]});
          const int lo = std::min({bytes[i], bytes[i + 1], bytes[i + 2]});
          EXPECT_TRUE(background || (hi == 255 && lo == 0)) << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvra
