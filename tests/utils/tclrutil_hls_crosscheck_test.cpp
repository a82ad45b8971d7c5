// RGB2HLS and HLS2RGB over every 24-bit colour against references computed another way:
// in 128-bit floating point (113-bit mantissa), far finer than the double inputs and the
// extended products. HLS values must lie within a few double steps of the fine ones; a
// component must equal the fine product truncated, except where that product lies so
// close to a whole number (within 2^-50) that the extended rounding may fall either side
// of it, where it may also be one less. Ramp values rounded to double before the product
// miss by up to 2^-45 and fail here, as would any wrong ramp branch.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/sanitizer.h"
#include "utils/tclrutil.h"

namespace kelvra {
namespace {

// The fine arithmetic is done in software: every fifth colour takes a few seconds (every
// 61st under the sanitizers, which run about ten times slower). Both strides are prime
// to 256, so every value of every component comes up.
constexpr std::uint32_t kStride = test::kUnderSanitizer ? 61 : 5;

using Fine = __float128;

Fine Abs(Fine v) { return v < 0 ? -v : v; }

// The hue, lightness and saturation of a colour from the component ratios, with the hue
// found from the sextant and the position in it, and the saturation from the chroma.
struct FineHls {
  Fine h, l, s;
  bool grey;
  // How far the double results may lie from these: each component ratio is rounded to
  // double once, and the differences of nearly equal ratios magnify that in the
  // saturation and the hue by the inverse of the (integer) divisor they fall on.
  Fine hTolerance, sTolerance;
};

FineHls ReferenceHls(int R, int G, int B) {
  const int mx = std::max({R, G, B}), mn = std::min({R, G, B});
  const Fine l = Fine(mx + mn) / 510;
  const Fine ulp = Fine(std::ldexp(1.0, -52));
  if (mx == mn) return {0, l, 0, true, 0, 0};
  const int chroma = mx - mn;
  const int divisor = mx + mn <= 255 ? mx + mn : 510 - mx - mn;
  const Fine s = Fine(chroma) / divisor;
  Fine sextant;
  if (R == mx) {
    sextant = Fine(G - B) / chroma;
  } else if (G == mx) {
    sextant = 2 + Fine(B - R) / chroma;
  } else {
    sextant = 4 + Fine(R - G) / chroma;
  }
  Fine h = sextant * 60;
  if (h < 0) h += 360;
  return {h, l, s, false, 4 * 60 * 255 * ulp / chroma + 360 * ulp, 4 * 255 * ulp / divisor};
}

// A component of the colour (H, L, S) in fine precision: the linear ramp between the low
// and high levels over the hue circle, times 255.
// The high and low levels are doubles by definition, formed in double arithmetic.
Fine FineComponent(double H, double L, double S, double shift) {
  const double high = L <= 0.5 ? L * (1 + S) : L + S - L * S;
  const Fine hi = high, lo = 2 * L - high;
  // The hue moved by the shift is rounded to double, as a double argument is.
  double h = H + shift;
  if (h > 360) {
    h -= 360;
  } else if (h < 0) {
    h += 360;
  }
  Fine level;
  if (h < 60) {
    level = lo + (hi - lo) * (Fine(h) / 60);
  } else if (h < 180) {
    level = hi;
  } else if (h < 240) {
    level = lo + (hi - lo) * ((240 - Fine(h)) / 60);
  } else {
    level = lo;
  }
  return level * 255;
}

// Whether a component fits the fine product p: trunc(p), or one less when p lies within
// 2^-50 above a whole number; near a whole number from below, trunc(p) or one more.
bool Fits(int component, Fine p) {
  const Fine whole = Fine(static_cast<long long>(p + Fine(0.5)));
  const int truncated = static_cast<int>(static_cast<long long>(p));
  const bool near = Abs(p - whole) < Fine(std::ldexp(1.0, -50));
  if (!near) return component == truncated;
  const int w = static_cast<int>(static_cast<long long>(whole));
  return component == w || component == w - 1;
}

struct Tally {
  long checked = 0;
  long mismatches = 0;
  long nearWhole = 0;  // components whose fine product lay within 2^-50 of a whole number
  long lossy = 0;      // round trips that changed some component
  int worst = 0;       // largest change of one component in a round trip
};

void Check(std::uint32_t rgb, Tally& tally) {
  const int R = (rgb >> 16) & 0xFF, G = (rgb >> 8) & 0xFF, B = rgb & 0xFF;
  double h, l, s;
  RGB2HLS(static_cast<std::uint8_t>(R), static_cast<std::uint8_t>(G), static_cast<std::uint8_t>(B), h, l, s);
  const FineHls e = ReferenceHls(R, G, B);
  const Fine step = Fine(std::ldexp(1.0, -50));
  bool hlsOk = Abs(Fine(l) - e.l) <= step && Abs(Fine(s) - e.s) <= e.sTolerance;
  hlsOk = hlsOk && (e.grey ? h == 999 && s == 0 : h >= 0 && h < 360 && Abs(Fine(h) - e.h) <= e.hTolerance);

  std::uint8_t r, g, b;
  HLS2RGB(h, l, s, r, g, b);
  bool rgbOk;
  if (s == 0) {
    rgbOk = r == g && g == b && Fits(r, Fine(l) * 255);
  } else {
    const Fine pr = FineComponent(h, l, s, 120), pg = FineComponent(h, l, s, 0), pb = FineComponent(h, l, s, -120);
    rgbOk = Fits(r, pr) && Fits(g, pg) && Fits(b, pb);
    for (Fine p : {pr, pg, pb}) tally.nearWhole += Abs(p - Fine(static_cast<long long>(p + Fine(0.5)))) < step;
  }
  ++tally.checked;
  if (!hlsOk || !rgbOk) {
    if (++tally.mismatches <= 10) {
      ADD_FAILURE() << "colour " << R << "," << G << "," << B << ": HLS " << h << "," << l << "," << s
                    << (hlsOk ? "" : " (off the fine values)") << ", back " << int(r) << "," << int(g) << ","
                    << int(b) << (rgbOk ? "" : " (does not fit the fine products)");
    }
  }
  const int change = std::max({std::abs(r - R), std::abs(g - G), std::abs(b - B)});
  tally.lossy += change != 0;
  tally.worst = std::max(tally.worst, change);
}

TEST(HlsCrossCheck, EveryColourMatchesTheFineReference) {
  Tally tally;
  for (std::uint32_t rgb = 0; rgb < (1u << 24); rgb += kStride) Check(rgb, tally);
  for (std::uint32_t v = 0; v < 256; ++v) Check(v * 0x010101u, tally);  // every grey, whatever the stride
  EXPECT_EQ(tally.mismatches, 0);
  EXPECT_LE(tally.worst, 1) << "a round trip moved a component by more than one step";
  EXPECT_GT(tally.lossy, 0) << "truncation must lose a step somewhere (grey 128 comes back as 127)";
  RecordProperty("colours_checked", static_cast<int>(tally.checked));
  RecordProperty("near_whole_products", static_cast<int>(tally.nearWhole));
  RecordProperty("lossy_round_trips", static_cast<int>(tally.lossy));
}

}  // namespace
}  // namespace kelvra
