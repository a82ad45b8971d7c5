/*
 * Turns pixel positions into hue, lightness and saturation and writes the resulting colours
 * straight into 24-bit rows. Each painter works out the columns its shape covers on a row, cuts
 * them with ClipSpan and sends every remaining pixel through a Put overload to Store. The disc and
 * the ring change hue from pixel to pixel and ask HLS2RGB each time, while the panel and the
 * triangle hold one hue and share a FixedHueColors. Pixels outside a shape keep what they held, so
 * the background must be filled beforehand.
 */
#include "controls/kvhls_images.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "utils/tclrutil.h"

namespace kelvra::hls {

namespace {

// One row's run of columns [first, last], cut to the image; false when nothing is left.
bool ClipSpan(const PixelRows& image, int y, int& first, int& last) {
  if (y < 0 || y >= image.height) return false;
  first = std::max(first, 0);
  last = std::min(last, image.width - 1);
  return first <= last;
}

void Store(std::uint8_t* row, int column, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::uint8_t* p = row + 3 * column;
  p[0] = b;
  p[1] = g;
  p[2] = r;
}

void Put(std::uint8_t* row, int column, double H, double L, double S) {
  std::uint8_t r, g, b;
  HLS2RGB(H, L, S, r, g, b);
  Store(row, column, r, g, b);
}

void Put(std::uint8_t* row, int column, const FixedHueColors& colors, double L, double S) {
  std::uint8_t r, g, b;
  colors.Get(L, S, r, g, b);
  Store(row, column, r, g, b);
}

// The share of m2 in a component's ramp at hue h, brought into range as HLS2RGB does.
double RampShare(double h) {
  // Callers shift a hue of 0..360 by at most 120 either way, so one turn is enough: red at hue 300
  // arrives as 420, becomes 60 and gets share 1.
  if (h > 360) {
    h -= 360;
  } else if (h < 0) {
    h += 360;
  }
  if (h < 60) return h / 60;
  if (h < 180) return 1;
  if (h < 240) return (240 - h) / 60;
  return 0;
}

// trunc(sqrt(n)) for the integer n >= 0.
int TruncSqrt(long long n) { return static_cast<int>(std::sqrt(static_cast<double>(n))); }

}  // namespace

double Deg(double y, double x) { return std::atan2(y, x) * 180.0 * (1.0 / std::numbers::pi); }

FixedHueColors::FixedHueColors(double hue)
    : hue_(hue), f_{RampShare(hue + 120), RampShare(hue), RampShare(hue - 120)} {}

void FixedHueColors::Get(double L, double S, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) const {
  if (S != 0) {
    const double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
    const double m1 = 2 * L - m2;
    int c[3];
    bool sure = true;
    for (int i = 0; i < 3 && sure; ++i) {
      // For hue 30, L 0.25 and S 0.5, m1 is 0.125 and m2 0.375; the estimates 95.625, 63.75 and
      // 31.875 truncate to 95, 63 and 31. With L 0.5 and S 1 red reaches 255, so HLS2RGB decides.
      // The negated test sends a NaN there too.
      const double x = (m1 + (m2 - m1) * f_[i]) * 255;
      if (!(x > kMargin && x < 255 - kMargin)) {
        sure = false;
        break;
      }
      c[i] = static_cast<int>(x);
      const double fraction = x - c[i];
      sure = fraction > kMargin && fraction < 1 - kMargin;
    }
    if (sure) {
      r = static_cast<std::uint8_t>(c[0]);
      g = static_cast<std::uint8_t>(c[1]);
      b = static_cast<std::uint8_t>(c[2]);
      return;
    }
  }
  HLS2RGB(hue_, L, S, r, g, b);
}

void PaintDisc(const PixelRows& image, int R) {
  for (int i = 0; i < R; ++i) {
    const long long i2 = static_cast<long long>(i) * i;
    // Truncating the half chord keeps s at or below 1: with R = 5 and i = 3 it is 4, and the end
    // pixels have s = 1.
    const int half = TruncSqrt(static_cast<long long>(R) * R - i2);
    // Above the centre row (and the centre row itself, which the row below overwrites).
    int first = R - half, last = R + half;
    if (ClipSpan(image, R - i, first, last)) {
      std::uint8_t* row = image.Row(R - i);
      for (int col = first; col <= last; ++col) {
        const int x = col - R;
        const double s = std::sqrt(static_cast<double>(static_cast<long long>(x) * x + i2)) / R;
        Put(row, col, i == 0 && x == 0 ? 0.0 : Deg(i, x), 0.5, s);
      }
    }
    first = R - half, last = R + half;
    if (ClipSpan(image, R + i, first, last)) {
      std::uint8_t* row = image.Row(R + i);
      for (int col = first; col <= last; ++col) {
        const int x = col - R;
        const double s = std::sqrt(static_cast<double>(static_cast<long long>(x) * x + i2)) / R;
        // Mirroring x and adding 180 gives the lower half hues from 180 to 360; straight down is
        // 90 + 180 = 270.
        Put(row, col, i == 0 && x == 0 ? 180.0 : Deg(i, -x) + 180, 0.5, s);
      }
    }
  }
}

void PaintLightnessPanel(const PixelRows& image, int R, int hue) {
  if (R < 1) return;
  const FixedHueColors colors(hue);
  for (int i = 0; i <= R; ++i) {
    const int n = 2 * (R - i);
    const double offset = static_cast<double>(i) / (2 * R);
    // At i = 0 both entries are the centre row, painted twice with L 0.5. For R = 10 and i = 5
    // they are rows 5 and 15, with L 0.75 and 0.25.
    for (const int y : {R - i, R + i}) {
      int first = 0, last = n;
      if (!ClipSpan(image, y, first, last)) continue;
      const double L = y < R ? 0.5 + offset : 0.5 - offset;
      std::uint8_t* row = image.Row(y);
      for (int j = first; j <= last; ++j) Put(row, j, colors, L, n == 0 ? 0.0 : static_cast<double>(j) / n);
    }
  }
}

void PaintRing(const PixelRows& image, int R, int r) {
  for (int y = -R; y < R; ++y) {
    const int half = TruncSqrt(static_cast<long long>(R) * R - static_cast<long long>(y) * y);
    // The centre row reaches column 2R, one past an image 2R wide: that pixel is dropped.
    int first = R - half, last = R + half;
    if (!ClipSpan(image, y + R, first, last)) continue;
    std::uint8_t* row = image.Row(y + R);
    for (int col = first; col <= last; ++col) {
      const int x = col - R;
      // The truncated distance decides, so with r = 8 a pixel 8.9 away is painted and one 7.9 away
      // is left alone.
      if (TruncSqrt(static_cast<long long>(x) * x + static_cast<long long>(y) * y) < r) continue;
      Put(row, col, y < 0 ? Deg(-y, x) : Deg(y, -x) + 180, 0.5, 1.0);
    }
  }
}

void PaintTriangle(const PixelRows& image, const TriangleGeometry& g, int hue) {
  if (g.h < 1 || !(g.k > 0)) return;
  const FixedHueColors colors(hue);
  for (int b = 0; b <= g.h; ++b) {
    // With X2 = 40, k = 0.5, x0 = 20 and h = 30, b = 15 gives 25 / 0.5 - 20 = 30 columns of width,
    // with L 0.75 above the centre and 0.25 below.
    const double wb = (g.X2 - b) / g.k - g.x0;
    if (!(wb >= 0)) continue;
    const double upperL = static_cast<double>(g.h + b) / (2 * g.h);
    const double lowerL = static_cast<double>(g.h - b) / (2 * g.h);
    const int count = static_cast<int>(wb);  // c runs 0..count, every c <= wb
    for (const int y : {g.R + b, g.R - b}) {
      int first = g.x0, last = g.x0 + count;
      if (!ClipSpan(image, y, first, last)) continue;
      const double L = y > g.R ? lowerL : upperL;
      std::uint8_t* row = image.Row(y);
      for (int col = first; col <= last; ++col) {
        const int c = col - g.x0;
        Put(row, col, colors, L, wb == 0 ? 0.0 : c / wb);
      }
    }
  }
}

}  // namespace kelvra::hls
