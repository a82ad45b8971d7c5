// KvCMY: layout, value mapping and labels, the setters and their events, the painted
// bars, mouse drags through the form, and controls too short for a track.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/kvcmy.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/sysutils.h"

namespace kelvra {
namespace {

constexpr vcl::TColor kCyan = 0xFFFF00, kYellow = 0x00FFFF;

struct Cmy : ::testing::Test {
  vcl::TForm form{nullptr};
  KvCMY* cmy = new KvCMY(&form);
  std::vector<std::string> events;

  void SetUp() override {
    form.SetBounds(0, 0, 400, 400);
    form.SetColor(vcl::clGray);
    cmy->SetBounds(10, 20, 300, 150);
    cmy->SetParent(&form);
    cmy->OnCyanChange = [this](vcl::TObject* s) { Log("cyan", s); };
    cmy->OnMagentaChange = [this](vcl::TObject* s) { Log("magenta", s); };
    cmy->OnYellowChange = [this](vcl::TObject* s) { Log("yellow", s); };
    cmy->OnColorChange = [this](vcl::TObject* s) { Log("color", s); };
    form.Update();
  }
  void Log(const char* name, vcl::TObject* sender) {
    EXPECT_EQ(sender, cmy);
    events.push_back(name);
  }
  vcl::TColor At(int x, int y) const { return form.Pixel(cmy->Left() + x, cmy->Top() + y); }
  // Mouse input in the control's coordinates.
  void Down(int x, int y) { form.FeedMouseDown(vcl::mbLeft, cmy->Left() + x, cmy->Top() + y); }
  void Up(int x, int y) { form.FeedMouseUp(vcl::mbLeft, cmy->Left() + x, cmy->Top() + y); }
  void Move(int x, int y) { form.FeedMouseMove(cmy->Left() + x, cmy->Top() + y); }
  std::vector<int> Values() const { return {cmy->Cyan(), cmy->Magenta(), cmy->Yellow()}; }
};

TEST_F(Cmy, Defaults) {
  EXPECT_EQ(cmy->Kind(), TKindCMY::Horizontal);
  EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(cmy->Color(), 0);  // black until the first change, though the components say white
  EXPECT_EQ(cmy->CyanText(), "0%");
  EXPECT_FALSE(cmy->CyanDrag() || cmy->MagentaDrag() || cmy->YellowDrag());
}

TEST_F(Cmy, LayoutCutsTheCrossSizeIntoEighths) {
  struct Case {
    TKindCMY kind;
    int width, height;
    int a, length;
    vcl::TRect cyan, magenta, yellow;
  };
  const Case cases[] = {
      {TKindCMY::Horizontal, 300, 150, 18, 290, {5, 0, 295, 36}, {5, 54, 295, 90}, {5, 108, 295, 144}},
      {TKindCMY::Vertical, 150, 300, 18, 290, {0, 5, 36, 295}, {54, 5, 90, 295}, {108, 5, 144, 295}},
      {TKindCMY::Horizontal, 101, 23, 2, 91, {5, 0, 96, 4}, {5, 6, 96, 10}, {5, 12, 96, 16}},
      {TKindCMY::Vertical, 23, 101, 2, 91, {0, 5, 4, 96}, {6, 5, 10, 96}, {12, 5, 16, 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    cmy->SetCMYKind(c.kind);
    cmy->SetBounds(0, 0, c.width, c.height);
    cmy->CalculatePosition();
    EXPECT_EQ(cmy->Band(), c.a);
    EXPECT_EQ(cmy->Length(), c.length);
    EXPECT_EQ(cmy->CyanRect(), c.cyan);
    EXPECT_EQ(cmy->MagentaRect(), c.magenta);
    EXPECT_EQ(cmy->YellowRect(), c.yellow);
  }
}

TEST_F(Cmy, ValuesMapToTrackPositionsAndPercentages) {
  cmy->CalculatePosition();
  struct Case {
    int value, position, percent;
  };
  const Case cases[] = {{0, 5, 0}, {1, 6, 0}, {127, 149, 49}, {128, 150, 50}, {254, 293, 99}, {255, 295, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(cmy->GetLength(c.value), c.position) << c.value;
    EXPECT_EQ(KvCMY::GetPercentage(c.value), c.percent) << c.value;
  }
}

TEST_F(Cmy, ColorSetsTheComponentsAndFiresAllFour) {
  cmy->SetColor(0x0080FF);  // red 255, green 128, blue 0
  EXPECT_EQ(Values(), (std::vector<int>{0, 127, 255}));
  EXPECT_EQ(cmy->CyanText(), "0%");
  EXPECT_EQ(cmy->MagentaText(), "49%");
  EXPECT_EQ(cmy->YellowText(), "100%");
  EXPECT_EQ(events, (std::vector<std::string>{"color", "cyan", "magenta", "yellow"}));

  events.clear();
  cmy->SetColor(0x0080FF);
  EXPECT_TRUE(events.empty());  // the current value does nothing

  cmy->SetColor(vcl::clBtnFace);  // a system colour is kept as given, its low bytes read
  EXPECT_EQ(cmy->Color(), vcl::clBtnFace);
  EXPECT_EQ(Values(), (std::vector<int>{255 - 15, 255, 255}));
}

TEST_F(Cmy, ComponentSettersFireColourThenTheirOwnEventAroundTheRedraw) {
  // At OnColorChange the bar still shows the old value; by the component's event it has
  // been redrawn.
  const int probeX = 100, probeY = 25;  // 0 at first: white there; 128 fills it
  std::vector<vcl::TColor> seen;
  cmy->OnColorChange = [&](vcl::TObject*) { seen.push_back(At(probeX, probeY)); events.push_back("color"); };
  cmy->OnCyanChange = [&](vcl::TObject*) { seen.push_back(At(probeX, probeY)); events.push_back("cyan"); };
  cmy->SetCyan(128);
  EXPECT_EQ(events, (std::vector<std::string>{"color", "cyan"}));
  EXPECT_EQ(seen, (std::vector<vcl::TColor>{vcl::clWhite, kCyan}));
  EXPECT_EQ(cmy->Color(), vcl::TColor(127 + 255 * 256 + 255 * 65536));
  EXPECT_EQ(cmy->CyanText(), "50%");

  events.clear();
  for (int v : {128, -1, 256}) cmy->SetCyan(v);  // the same value, or outside 0..255
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(cmy->Cyan(), 128);

  cmy->SetMagenta(255);
  cmy->SetYellow(1);
  EXPECT_EQ(cmy->Color(), vcl::TColor(127 + 0 * 256 + 254 * 65536));
}

// A bar: filled part and white part, each outlined in black, sharing the border column
// at the value's position; the label darkens only its own pixels (an AND copy).
TEST_F(Cmy, PaintsTheBarsWithTheirLabels) {
  cmy->SetCyan(128);
  cmy->SetYellow(255);
  form.Update();
  const int row = 30;  // below the labels
  EXPECT_EQ(At(4, row), vcl::clGray);
  EXPECT_EQ(At(5, row), vcl::clBlack);
  EXPECT_EQ(At(6, row), kCyan);
  EXPECT_EQ(At(148, row), kCyan);
  EXPECT_EQ(At(149, row), vcl::clBlack);  // the shared border at p - 1
  EXPECT_EQ(At(150, row), vcl::clWhite);
  EXPECT_EQ(At(293, row), vcl::clWhite);
  EXPECT_EQ(At(294, row), vcl::clBlack);
  EXPECT_EQ(At(295, row), vcl::clGray);
  EXPECT_EQ(At(100, 0), vcl::clBlack);
  EXPECT_EQ(At(100, 35), vcl::clBlack);
  EXPECT_EQ(At(100, 36), vcl::clGray);  // the gap between the bars
  // Magenta 0: the white part starts at p itself; yellow 255 is filled to the end.
  EXPECT_EQ(At(5, 70), vcl::clBlack);
  EXPECT_EQ(At(6, 70), vcl::clWhite);
  EXPECT_EQ(At(293, 120), kYellow);

  // The label "50%", drawn black on white in a box of the size of "100 %" and ANDed
  // onto the bar at ((L - tw) / 2, 13), tw its width in the canvas font.
  vcl::TBitmap label;
  label.SetPixelFormat(vcl::pf24bit);
  const int bw = label.Canvas()->TextWidth("100 %"), bh = label.Canvas()->TextHeight("100 %");
  label.SetSize(bw, bh);
  label.Canvas()->SetFont(cmy->Font());
  label.Canvas()->TextRect(vcl::Rect(0, 0, bw, bh), 0, 0, "50%");
  const int lx = (290 - label.Canvas()->TextWidth("50%")) / 2, ly = 13;
  int dark = 0;
  for (int y = 1; y < 35; ++y) {
    for (int x = 6; x < 294; ++x) {
      vcl::TColor want = x < 149 ? kCyan : x == 149 ? vcl::clBlack : vcl::clWhite;
      if (x >= lx && x < lx + bw && y >= ly && y < ly + bh) want &= label.Canvas()->Pixels(x - lx, y - ly);
      dark += want != (x < 149 ? kCyan : x == 149 ? vcl::clBlack : vcl::clWhite);
      ASSERT_EQ(At(x, y), want) << x << "," << y;
    }
  }
  EXPECT_GT(dark, 20);
}

TEST_F(Cmy, VerticalBarsFillFromTheBottom) {
  cmy->SetBounds(10, 20, 150, 300);
  cmy->SetCMYKind(TKindCMY::Vertical);
  cmy->SetCyan(128);  // p = 150, q = 150
  cmy->SetYellow(255);
  form.Update();
  const int column = 3;  // left of the labels
  EXPECT_EQ(At(column, 5), vcl::clBlack);
  EXPECT_EQ(At(column, 6), vcl::clWhite);
  EXPECT_EQ(At(column, 148), vcl::clWhite);
  EXPECT_EQ(At(column, 149), vcl::clBlack);  // the shared border at q - 1
  EXPECT_EQ(At(column, 150), kCyan);
  EXPECT_EQ(At(column, 293), kCyan);
  EXPECT_EQ(At(column, 294), vcl::clBlack);
  EXPECT_EQ(At(column, 295), vcl::clGray);
  EXPECT_EQ(At(120, 6), kYellow);  // q = 5: the coloured part starts at q
  EXPECT_EQ(At(70, 293), vcl::clWhite);  // magenta 0
}

// The whole control at its default size in each kind: per bar the filled part and the
// white part (each outlined, sharing one border line), the label ANDed over them, and the
// form's colour in the gaps.
TEST_F(Cmy, WholePictureAtTheDefaultSizeInEachKind) {
  const int values[3] = {200, 0, 255};
  const vcl::TColor fills[3] = {kCyan, 0xFF00FF, kYellow};
  for (TKindCMY kind : {TKindCMY::Horizontal, TKindCMY::Vertical}) {
    SCOPED_TRACE(static_cast<int>(kind));
    cmy->SetCMYKind(kind);
    cmy->SetCyan(values[0]);
    cmy->SetMagenta(values[1]);
    cmy->SetYellow(values[2]);
    form.Invalidate();
    form.Update();
    const bool horizontal = kind == TKindCMY::Horizontal;
    const int W = 300, H = 150, a = (horizontal ? H : W) / 8, L = (horizontal ? W : H) - 10;
    std::vector<vcl::TColor> want(static_cast<std::size_t>(W) * H, vcl::clGray);
    auto outline = [&](int l, int t, int r, int b, vcl::TColor inside) {  // Rectangle with a 1-pixel pen
      for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
          want[static_cast<std::size_t>(y) * W + x] =
              x == l || x == r - 1 || y == t || y == b - 1 ? vcl::clBlack : inside;
    };
    for (int i = 0; i < 3; ++i) {
      const int p = values[i] * L / 255 + 5, from = 3 * i * a;
      if (horizontal) {
        outline(5, from, p, from + 2 * a, fills[i]);
        outline(p == 5 ? p : p - 1, from, L + 5, from + 2 * a, vcl::clWhite);
      } else {
        const int q = H - p;
        outline(from, 5, from + 2 * a, q, vcl::clWhite);
        outline(from, q == 5 ? q : q - 1, from + 2 * a, H - 5, fills[i]);
      }
      vcl::TBitmap label;
      label.SetPixelFormat(vcl::pf24bit);
      const int bw = label.Canvas()->TextWidth("100 %"), bh = label.Canvas()->TextHeight("100 %");
      label.SetSize(bw, bh);
      label.Canvas()->SetFont(cmy->Font());
      const vcl::AnsiString text = vcl::IntToStr(values[i] * 100 / 255) + "%";
      label.Canvas()->TextRect(vcl::Rect(0, 0, bw, bh), 0, 0, text);
      const int tw = label.Canvas()->TextWidth(text);
      const int lx = horizontal ? (L - tw) / 2 : from + (2 * a - tw) / 2;
      const int ly = horizontal ? from + (2 * a - 10) / 2 : (L - 10) / 2;
      for (int y = std::max(ly, 0); y < std::min(ly + bh, H); ++y)
        for (int x = std::max(lx, 0); x < std::min(lx + bw, W); ++x)
          want[static_cast<std::size_t>(y) * W + x] &= label.Canvas()->Pixels(x - lx, y - ly);
    }
    int differing = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        if (At(x, y) == want[static_cast<std::size_t>(y) * W + x]) continue;
        if (++differing <= 5) ADD_FAILURE() << x << "," << y << ": " << At(x, y);
      }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(Cmy, DraggingAnArmedBarSetsItsValue) {
  Down(100, 10);
  EXPECT_TRUE(cmy->CyanDrag());
  EXPECT_TRUE(events.empty());  // the press changes nothing
  struct Step {
    int x, y;
    int cyan;
  };
  // x is clamped to 5..295 first; t = x - 5, value = t * 255 / 290.
  const Step steps[] = {{150, 10, 127}, {2, 10, 0}, {299, 35, 255}, {6, 0, 0}, {296, 36, 255}};
  for (const Step& s : steps) {
    events.clear();
    Move(s.x, s.y);
    EXPECT_EQ(cmy->Cyan(), s.cyan) << s.x;
    EXPECT_EQ(events, (std::vector<std::string>{"color", "cyan"}));
  }
  Up(296, 36);
  EXPECT_FALSE(cmy->CyanDrag());
  events.clear();
  Move(100, 10);  // no bar armed: the event fires, nothing changes
  EXPECT_EQ(cmy->Cyan(), 255);
  EXPECT_EQ(events, (std::vector<std::string>{"cyan"}));
}

TEST_F(Cmy, EdgesAreInclusiveAndArmingMovesWithThePress) {
  Down(295, 36);  // the cyan bar's right and bottom edges
  EXPECT_TRUE(cmy->CyanDrag());
  Down(5, 54);  // magenta's top-left corner (a second press without release)
  EXPECT_FALSE(cmy->CyanDrag());
  EXPECT_TRUE(cmy->MagentaDrag());
  Down(150, 45);  // between bars: the arming stays
  EXPECT_TRUE(cmy->MagentaDrag());

  events.clear();
  Move(150, 120);  // over yellow while magenta is armed: only yellow's event
  EXPECT_EQ(events, (std::vector<std::string>{"yellow"}));
  EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0}));
}

TEST_F(Cmy, LeavingTheControlDisarmsIt) {
  Down(100, 70);
  ASSERT_TRUE(cmy->MagentaDrag());
  Move(100, 200);  // off the control, button still held
  EXPECT_FALSE(cmy->MagentaDrag());
  events.clear();
  Move(200, 70);  // back over the bar, still held: nothing until a new press
  EXPECT_EQ(cmy->Magenta(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"magenta"}));
}

TEST_F(Cmy, VerticalDragsRunBottomToTop) {
  cmy->SetBounds(10, 20, 150, 300);
  cmy->SetCMYKind(TKindCMY::Vertical);
  form.Update();
  Down(120, 100);
  ASSERT_TRUE(cmy->YellowDrag());
  const std::pair<int, int> steps[] = {{0, 255}, {5, 255}, {150, 127}, {295, 0}, {299, 0}};
  for (const auto& [y, value] : steps) {
    Move(120, y);
    EXPECT_EQ(cmy->Yellow(), value) << y;
  }
}

// Ten pixels or less along the sliders leave no track: nothing is drawn and drags change
// nothing; the same for bars of no thickness.
TEST_F(Cmy, ControlsWithoutATrackPaintNothing) {
  struct Case {
    TKindCMY kind;
    int width, height;
    bool track;  // a track of some length (with bars of no thickness)
  };
  const Case cases[] = {{TKindCMY::Horizontal, 10, 150, false}, {TKindCMY::Horizontal, 4, 150, false},
                        {TKindCMY::Vertical, 150, 9, false},    {TKindCMY::Horizontal, 300, 7, true},
                        {TKindCMY::Vertical, 0, 0, false},      {TKindCMY::Horizontal, 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    cmy->SetCMYKind(c.kind);
    cmy->SetBounds(10, 20, c.width, c.height);
    cmy->SetColor(0x102030);
    form.Invalidate();
    form.Update();
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) ASSERT_EQ(At(x, y), vcl::clGray) << x << "," << y;
    }
    Down(5, 0);
    Move(5, 0);
    Move(c.width / 2, c.height / 2);
    Up(5, 0);
    if (!c.track) {
      EXPECT_EQ(Values(), (std::vector<int>{255 - 0x30, 255 - 0x20, 255 - 0x10}));
    }
    cmy->SetColor(0);
  }
}

}  // namespace
}  // namespace kelvra
