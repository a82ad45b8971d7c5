#pragma once
// Internal to controls/.
// The HLS picker's images, drawn pixel by pixel into 24-bit rows (blue, green, red at
// byte 3 x column). Every image is centred on column R, row R. Writes outside the rows
// given are dropped, so degenerate geometry (tiny controls) never reaches past an image.
#include <cstddef>
#include <cstdint>

namespace kelvra::hls {

// atan2(y, x) in degrees, formed as atan2 * 180 * (1 / pi).
double Deg(double y, double x);

// The colours of one hue at many lightness/saturation pairs, equal to HLS2RGB's. Each
// component's ramp depends on the hue alone, so it is chosen once; per colour the
// components are estimated in double arithmetic, which stays within 1e-12 of the
// extended-precision products HLS2RGB truncates. Only an estimate within kMargin of a
// whole number (where the two could truncate differently) or outside the open range
// (0, 255) is left to HLS2RGB itself: a few pixels of an image.
class FixedHueColors {
 public:
  static constexpr double kMargin = 1e-9;

  explicit FixedHueColors(double hue);
  // The colour at lightness L and saturation S, fractions from 0 to 1.
  void Get(double L, double S, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) const;

 private:
  double hue_;
  // Per component (red, green, blue) the ramp written as m1 + (m2 - m1) * f: f is 0 (the
  // value m1), 1 (m2), or the slope's share of the hue.
  double f_[3];
};

struct PixelRows {
  std::uint8_t* bits = nullptr;  // row 0
  std::ptrdiff_t pitch = 0;      // bytes from one row to the next
  int width = 0;
  int height = 0;

  std::uint8_t* Row(int y) const { return bits + pitch * y; }
};

// The Union triangle: its vertical side at column x0 from row R - h to R + h, its apex
// on the centre row; the rows R +- b span the columns x0 + c for c <= (X2 - b) / k - x0.
struct TriangleGeometry {
  int R = 0;
  int h = 0;
  int x0 = 0;
  int X2 = 0;
  double k = 0;
};

// The hue/saturation disc of radius R at lightness one half: hue by direction,
// saturation from 0 at the centre to 1 at the rim. Pixels outside it are left alone.
void PaintDisc(const PixelRows& image, int R);
// The lightness panel at a hue: a triangle with its vertical side at column 0 (white at
// the top, black at the bottom) and its apex at column 2R on the centre row; saturation
// runs from 0 at the left of each row to 1 at its right end.
void PaintLightnessPanel(const PixelRows& image, int R, int hue);
// The fully saturated hue ring between radii r and R; inside it is left alone.
void PaintRing(const PixelRows& image, int R, int r);
// The lightness/saturation triangle at a hue: lightness 1 at the top vertex to 0 at the
// bottom one, saturation 0 on the vertical side to 1 on the slanted ones. Needs h >= 1
// and k > 0.
void PaintTriangle(const PixelRows& image, const TriangleGeometry& g, int hue);

}  // namespace kelvra::hls
