// HLS <-> RGB. m1, m2 and the hue are doubles; the ramp value V(h) and its product with
// 255 are formed in extended precision and only the product is truncated. So a double
// lying just below an integer multiple of 1/255 gives the lower component (grey 128/255
// comes back as 127), while a ramp value that is a multiple of 1/255 only before rounding
// to double is kept whole (hue 36 at full saturation gives green 0.6 x 255 = 153).
#include <cstdint>

#include "utils/extended.h"
#include "utils/tclrutil.h"

namespace kelvra {

namespace {

// trunc(v * 255) with the product in extended precision, kept to a component's range.
std::uint8_t Component(Extended v) {
  const Extended scaled = v * 255.0L;
  if (!(scaled >= 0.0L)) return 0;  // negative or NaN
  if (scaled >= 255.0L) return 255;
  // Truncating an extended directly switches the x87 rounding mode twice per value, which
  // costs more than the rest of the conversion. The double nearest the product truncates
  // (SSE, no mode switch) to the right integer or, when it rounded up onto an integer, to
  // one above it; the exact comparison mends that case.
  int truncated = static_cast<int>(static_cast<double>(scaled));
  if (static_cast<Extended>(truncated) > scaled) --truncated;
  return static_cast<std::uint8_t>(truncated);
}

// The colour ramp of one component at hue h (degrees, brought into range once), in
// extended precision from the double inputs.
Extended Ramp(Extended m1, Extended m2, double h) {
  if (h > 360) {
    h -= 360;
  } else if (h < 0) {
    h += 360;
  }
  if (h < 60) return m1 + (m2 - m1) * h / 60;
  if (h < 180) return m2;
  if (h < 240) return m1 + (m2 - m1) * (240 - static_cast<Extended>(h)) / 60;
  return m1;
}

}  // namespace

void HLS2RGB(double H, double L, double S, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B) {
  if (S == 0) {
    R = G = B = Component(static_cast<Extended>(L));
    return;
  }
  const double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
  const double m1 = 2 * L - m2;
  R = Component(Ramp(m1, m2, H + 120));
  G = Component(Ramp(m1, m2, H));
  B = Component(Ramp(m1, m2, H - 120));
}

void RGB2HLS(std::uint8_t R, std::uint8_t G, std::uint8_t B, double& H, double& L, double& S) {
  const double r = R / 255.0;
  const double g = G / 255.0;
  const double b = B / 255.0;
  const double mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const double mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
  L = (mx + mn) / 2;
  if (mx == mn) {
    S = 0;
    H = 999;
    return;
  }
  const double d = mx - mn;
  S = L <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
  // Equal maxima take the first case in the order red, green, blue.
  if (r == mx) {
    H = (g - b) / d;
  } else if (g == mx) {
    H = 2 + (b - r) / d;
  } else {
    H = 4 + (r - g) / d;
  }
  H *= 60;
  if (H < 0) H += 360;
}

vcl::TColor HLS2TColor(double H, double L, double S) {
  std::uint8_t r, g, b;
  HLS2RGB(H, L, S, r, g, b);
  return RGB2TColor(r, g, b);
}

void TColor2HLS(vcl::TColor color, double& H, double& L, double& S) {
  std::uint8_t r, g, b;
  TColor2RGB(color, r, g, b);
  RGB2HLS(r, g, b, H, L, S);
}

win32::RGBQUAD HLS2RGBQUAD(double H, double L, double S) {
  std::uint8_t r, g, b;
  HLS2RGB(H, L, S, r, g, b);
  return win32::RGBQUAD{b, g, r, 0};
}

void RGBQUAD2HLS(win32::RGBQUAD quad, double& H, double& L, double& S) {
  RGB2HLS(quad.rgbRed, quad.rgbGreen, quad.rgbBlue, H, L, S);
}

}  // namespace kelvra
