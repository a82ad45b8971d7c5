// The HLS picker's colours of one hue are HLS2RGB's, bit for bit: on a grid of lightness
// and saturation at every whole hue, and at exactly the pairs the panel and the triangle
// ask for at several sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "controls/kvhls_images.h"
#include "utils/tclrutil.h"

namespace kelvra::hls {
namespace {

// Counts the pairs where the two disagree (reporting the first few).
int Mismatches(const FixedHueColors& colors, int hue, double L, double S, int& reported) {
  std::uint8_t r, g, b, er, eg, eb;
  colors.Get(L, S, r, g, b);
  HLS2RGB(hue, L, S, er, eg, eb);
  if (r == er && g == eg && b == eb) return 0;
  if (++reported <= 5) {
    ADD_FAILURE() << "hue " << hue << " L " << L << " S " << S << ": " << int(r) << "," << int(g) << "," << int(b)
                  << " want " << int(er) << "," << int(eg) << "," << int(eb);
  }
  return 1;
}

TEST(FixedHueColors, EqualHls2RgbOnAGridAndAtRandom) {
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int reported = 0, wrong = 0;
  for (int hue = 0; hue <= 360; ++hue) {
    const FixedHueColors colors(hue);
    for (int l = 0; l <= 40; ++l)
      for (int s = 0; s <= 40; ++s) wrong += Mismatches(colors, hue, l / 40.0, s / 40.0, reported);
    for (int i = 0; i < 400; ++i) wrong += Mismatches(colors, hue, unit(random), unit(random), reported);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(FixedHueColors, EqualHls2RgbWherePanelAndTriangleAsk) {
  int reported = 0, wrong = 0;
  for (int hue = 0; hue <= 360; hue += 3) {
    const FixedHueColors colors(hue);
    for (int R : {1, 2, 7, 62, 97}) {
      for (int i = 0; i <= R; ++i) {
        const int n = 2 * (R - i);
        const double offset = static_cast<double>(i) / (2 * R);
        for (int j = 0; j <= n; ++j) {
          const double s = n == 0 ? 0.0 : static_cast<double>(j) / n;
          wrong += Mismatches(colors, hue, 0.5 + offset, s, reported);
          wrong += Mismatches(colors, hue, 0.5 - offset, s, reported);
        }
      }
    }
    for (int h : {1, 2, 49, 67}) {
      const double k = h / 117.0;
      for (int b = 0; b <= h; ++b) {
        const double wb = (h - b) / k;
        for (int c = 0; c <= wb; ++c) {
          wrong += Mismatches(colors, hue, static_cast<double>(h - b) / (2 * h), wb == 0 ? 0 : c / wb, reported);
          wrong += Mismatches(colors, hue, static_cast<double>(h + b) / (2 * h), wb == 0 ? 0 : c / wb, reported);
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kelvra::hls
