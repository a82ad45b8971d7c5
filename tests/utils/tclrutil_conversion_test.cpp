// Colour packings, the HLS edge cases and the black-or-white choice.
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "utils/tclrutil.h"

namespace kelvra {
namespace {

using win32::RGBQUAD;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

Rgb Of(RGBQUAD q) {
  EXPECT_EQ(q.rgbReserved, 0) << "an RGBQUAD produced here has its reserved byte 0";
  return {q.rgbRed, q.rgbGreen, q.rgbBlue};
}

Rgb FromHls(double h, double l, double s) {
  std::uint8_t r, g, b;
  HLS2RGB(h, l, s, r, g, b);
  return {r, g, b};
}

TEST(ColourPackings, MoveComponentsBetweenLayouts) {
  EXPECT_EQ(RGB2TColor(0x11, 0x22, 0x33), 0x332211);
  std::uint8_t r, g, b;
  TColor2RGB(static_cast<vcl::TColor>(0xFF332211u), r, g, b);  // the high byte is not a component
  EXPECT_EQ((Rgb{r, g, b}), (Rgb{0x11, 0x22, 0x33}));

  EXPECT_EQ(Of(TColorToRGB(static_cast<vcl::TColor>(0xFF332211u))), (Rgb{0x11, 0x22, 0x33}));
  EXPECT_EQ(RGBToTColor(RGBQUAD{0x33, 0x22, 0x11, 0x99}), 0x332211);

  EXPECT_EQ(Of(Color24ToRGB(0xFF112233u)), (Rgb{0x11, 0x22, 0x33}));
  EXPECT_EQ(RGBToColor24(RGBQUAD{0x33, 0x22, 0x11, 0x99}), 0x112233u);
}

TEST(ColourPackings, FifteenBitWidensAndNarrowsExactly) {
  EXPECT_EQ(Of(Color15ToRGB(0x7FFF)), (Rgb{255, 255, 255}));
  EXPECT_EQ(Of(Color15ToRGB(0xFFFF)), (Rgb{255, 255, 255}));  // bit 15 ignored
  EXPECT_EQ(Of(Color15ToRGB(0x0421)), (Rgb{8, 8, 8}));        // 1 -> 8 | 0
  EXPECT_EQ(Of(Color15ToRGB(0x7C00)), (Rgb{255, 0, 0}));
  EXPECT_EQ(RGBToColor15(RGBQUAD{8, 0, 255, 0}), 0x7C01);
  // Widening then narrowing gives back every 15-bit value.
  for (std::uint32_t v = 0; v < 0x8000; ++v) {
    ASSERT_EQ(RGBToColor15(Color15ToRGB(static_cast<std::uint16_t>(v | 0x8000))), v);
  }
}

TEST(HlsConversions, DocumentedValues) {
  double h, l, s;
  RGB2HLS(128, 128, 128, h, l, s);
  EXPECT_EQ(h, 999);
  EXPECT_EQ(l, 128.0 / 255);
  EXPECT_EQ(s, 0);
  // The double nearest 128/255 lies below it; its product with 255 truncates to 127.
  EXPECT_EQ(FromHls(h, l, s), (Rgb{127, 127, 127}));

  RGB2HLS(255, 255, 255, h, l, s);
  EXPECT_EQ(FromHls(h, l, s), (Rgb{255, 255, 255}));
  RGB2HLS(255, 0, 255, h, l, s);
  EXPECT_EQ(h, 300);
  EXPECT_EQ(l, 0.5);
  EXPECT_EQ(s, 1);

  const struct {
    double h, l, s;
    Rgb rgb;
  } cases[] = {
      {0, 0.5, 1, {255, 0, 0}},   {120, 0.5, 1, {0, 255, 0}}, {240, 0.5, 1, {0, 0, 255}},
      {60, 0.5, 1, {255, 255, 0}}, {360, 0.5, 1, {255, 0, 0}}, {300, 0.5, 1, {255, 0, 255}},
      {999, 0, 0, {0, 0, 0}},      {999, 1, 0, {255, 255, 255}}, {30, 0.25, 0.5, {95, 63, 31}},
      // The ramp stays in extended precision: 36 / 60 rounded to double is below 0.6 and
      // would give green 152; in extended its product with 255 is 153.
      {36, 0.5, 1, {255, 153, 0}}, {204, 0.5, 1, {0, 153, 255}}, {276, 0.5, 1, {153, 0, 255}},
  };
  for (const auto& c : cases) EXPECT_EQ(FromHls(c.h, c.l, c.s), c.rgb) << c.h << ", " << c.l << ", " << c.s;
}

TEST(HlsConversions, EqualMaximaTakeRedThenGreen) {
  double h, l, s;
  RGB2HLS(255, 255, 0, h, l, s);  // red and green tie: red's case, (g - b) / d = 1
  EXPECT_EQ(h, 60);
  RGB2HLS(0, 255, 255, h, l, s);  // green and blue tie: green's case, 2 + (b - r) / d = 3
  EXPECT_EQ(h, 180);
  RGB2HLS(255, 0, 1, h, l, s);  // just past magenta towards red: negative, wrapped
  EXPECT_GT(h, 359);
  EXPECT_LT(h, 360);
}

// Out-of-range lightness or saturation would give components outside 0..255: they clamp.
TEST(HlsConversions, ComponentsOutsideTheRangeClamp) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(FromHls(999, 1.5, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(FromHls(999, -0.2, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(FromHls(999, nan, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(FromHls(999, std::numeric_limits<double>::infinity(), 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(FromHls(0, 0.75, 2), (Rgb{255, 63, 63}));  // m2 = 1.25 clamps, m1 = 0.25 as computed
  EXPECT_EQ(FromHls(0, -0.5, 1), (Rgb{0, 0, 0}));      // m2 = -1 clamps, m1 = 0
  EXPECT_EQ(FromHls(nan, 0.25, 0.5), (Rgb{31, 31, 31}));  // a NaN hue falls through to m1 = 0.125
}

TEST(HlsConversions, CompositesPackTheSameComponents) {
  const double h = 200, l = 0.4, s = 0.7;
  const Rgb rgb = FromHls(h, l, s);
  EXPECT_EQ(HLS2TColor(h, l, s), RGB2TColor(rgb.r, rgb.g, rgb.b));
  EXPECT_EQ(Of(HLS2RGBQUAD(h, l, s)), rgb);

  double h1, l1, s1, h2, l2, s2, h3, l3, s3;
  RGB2HLS(10, 200, 90, h1, l1, s1);
  TColor2HLS(RGB2TColor(10, 200, 90), h2, l2, s2);
  RGBQUAD2HLS(RGBQUAD{90, 200, 10, 0}, h3, l3, s3);
  EXPECT_EQ(h1, h2);
  EXPECT_EQ(l1, l2);
  EXPECT_EQ(s1, s2);
  EXPECT_EQ(h1, h3);
  EXPECT_EQ(l1, l3);
  EXPECT_EQ(s1, s3);
}

TEST(TColorToBW, ThresholdIsAnEqualWeightSumOf384) {
  const struct {
    int r, g, b;
    vcl::TColor expected;
  } cases[] = {
      {127, 127, 129, vcl::clWhite}, {128, 128, 128, vcl::clBlack}, {0, 0, 0, vcl::clWhite},
      {255, 255, 255, vcl::clBlack}, {255, 128, 0, vcl::clWhite},   {0, 129, 255, vcl::clBlack},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TColorToBW(RGB2TColor(c.r, c.g, c.b)), c.expected) << c.r << ", " << c.g << ", " << c.b;
  EXPECT_EQ(TColorToBW(static_cast<vcl::TColor>(0xFF000000u)), vcl::clWhite);  // high byte ignored
}

}  // namespace
}  // namespace kelvra
