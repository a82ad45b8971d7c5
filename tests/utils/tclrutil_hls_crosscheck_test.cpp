// RGB2HLS and HLS2RGB over every 24-bit colour against a plain reference written from the
// same formulas: identical HLS values, identical components back, the hue marker exactly
// on the greys, and round trips that lose at most one step per component.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "utils/tclrutil.h"

namespace kelvra {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t kStride = 13;  // sanitizer builds run about ten times slower
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::uint32_t kStride = 13;
#else
constexpr std::uint32_t kStride = 1;
#endif
#else
constexpr std::uint32_t kStride = 1;
#endif

struct Hls {
  double h, l, s;
};

Hls ReferenceRGB2HLS(int R, int G, int B) {
  const double r = R / 255.0, g = G / 255.0, b = B / 255.0;
  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  const double l = (mx + mn) / 2;
  if (mx == mn) return {999, l, 0};
  const double d = mx - mn;
  const double s = l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
  double h = R == std::max({R, G, B}) ? (g - b) / d : G == std::max({R, G, B}) ? 2 + (b - r) / d : 4 + (r - g) / d;
  h *= 60;
  if (h < 0) h += 360;
  return {h, l, s};
}

int ReferenceComponent(double m1, double m2, double h) {
  if (h > 360) h -= 360;
  else if (h < 0) h += 360;
  double v = m1;
  if (h < 60) v = m1 + (m2 - m1) * h / 60;
  else if (h < 180) v = m2;
  else if (h < 240) v = m1 + (m2 - m1) * (240 - h) / 60;
  return static_cast<int>(std::trunc(static_cast<long double>(v) * 255.0L));
}

void ReferenceHLS2RGB(Hls c, int& R, int& G, int& B) {
  if (c.s == 0) {
    R = G = B = static_cast<int>(std::trunc(static_cast<long double>(c.l) * 255.0L));
    return;
  }
  const double m2 = c.l <= 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
  const double m1 = 2 * c.l - m2;
  R = ReferenceComponent(m1, m2, c.h + 120);
  G = ReferenceComponent(m1, m2, c.h);
  B = ReferenceComponent(m1, m2, c.h - 120);
}

struct Tally {
  long checked = 0;
  long mismatches = 0;
  long lossy = 0;  // round trips that changed some component
  int worst = 0;   // largest change of one component in a round trip
};

void Check(std::uint32_t rgb, Tally& tally) {
  const int R = (rgb >> 16) & 0xFF, G = (rgb >> 8) & 0xFF, B = rgb & 0xFF;
  double h, l, s;
  RGB2HLS(static_cast<std::uint8_t>(R), static_cast<std::uint8_t>(G), static_cast<std::uint8_t>(B), h, l, s);
  const Hls expected = ReferenceRGB2HLS(R, G, B);
  std::uint8_t r, g, b;
  HLS2RGB(h, l, s, r, g, b);
  int eR, eG, eB;
  ReferenceHLS2RGB(expected, eR, eG, eB);
  ++tally.checked;
  const bool grey = R == G && G == B;
  if (h != expected.h || l != expected.l || s != expected.s || r != eR || g != eG || b != eB ||
      (h == 999) != grey || (!grey && !(h >= 0 && h < 360))) {
    if (++tally.mismatches <= 10)
      ADD_FAILURE() << "colour " << R << "," << G << "," << B << ": HLS " << h << "," << l << "," << s << " (expected "
                    << expected.h << "," << expected.l << "," << expected.s << "), back " << int(r) << "," << int(g)
                    << "," << int(b) << " (expected " << eR << "," << eG << "," << eB << ")";
  }
  const int change = std::max({std::abs(r - R), std::abs(g - G), std::abs(b - B)});
  tally.lossy += change != 0;
  tally.worst = std::max(tally.worst, change);
}

TEST(HlsCrossCheck, EveryColourMatchesTheReference) {
  Tally tally;
  for (std::uint32_t rgb = 0; rgb < (1u << 24); rgb += kStride) Check(rgb, tally);
  for (std::uint32_t v = 0; v < 256; ++v) Check(v * 0x010101u, tally);  // every grey, whatever the stride
  EXPECT_EQ(tally.mismatches, 0);
  EXPECT_LE(tally.worst, 1) << "a round trip moved a component by more than one step";
  EXPECT_GT(tally.lossy, 0) << "truncation must lose a step somewhere (grey 128 comes back as 127)";
  RecordProperty("colours_checked", static_cast<int>(tally.checked));
  RecordProperty("lossy_round_trips", static_cast<int>(tally.lossy));
}

}  // namespace
}  // namespace kelvra
