// Moves the three colour components between TColor, RGBQUAD and the packed layouts.
#include <cstdint>

#include "utils/tclrutil.h"

namespace kelvra {

using win32::RGBQUAD;
using vcl::TColor;

namespace {

// RGBQUAD stores blue first, so the arguments go in reversed; the reserved byte is zero.
RGBQUAD Quad(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return RGBQUAD{b, g, r, 0}; }
std::uint8_t Byte(std::uint32_t v, int shift) { return static_cast<std::uint8_t>((v >> shift) & 0xFF); }
// Expects v in 0..31 and repeats its top three bits below it, so the ends stay exact: 31 gives 248
// | 7 = 255, 16 gives 132.
std::uint8_t Widen5(std::uint32_t v) { return static_cast<std::uint8_t>((v * 8) | (v / 4)); }

}  // namespace

TColor RGB2TColor(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return static_cast<TColor>(std::uint32_t(R) | (std::uint32_t(G) << 8) | (std::uint32_t(B) << 16));
}

void TColor2RGB(TColor color, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B) {
  // Bits 24 to 31 are ignored, so a system colour is not resolved; its low bytes are read as they
  // stand.
  const auto v = static_cast<std::uint32_t>(color);
  R = Byte(v, 0);
  G = Byte(v, 8);
  B = Byte(v, 16);
}

RGBQUAD TColorToRGB(TColor color) {
  const auto v = static_cast<std::uint32_t>(color);
  return Quad(Byte(v, 0), Byte(v, 8), Byte(v, 16));
}

TColor RGBToTColor(RGBQUAD quad) { return RGB2TColor(quad.rgbRed, quad.rgbGreen, quad.rgbBlue); }

// Red sits in the high byte here, opposite to TColor: 0xFF0000 is red, not blue.
RGBQUAD Color24ToRGB(std::uint32_t color) { return Quad(Byte(color, 16), Byte(color, 8), Byte(color, 0)); }

std::uint32_t RGBToColor24(RGBQUAD quad) {
  return std::uint32_t(quad.rgbBlue) | (std::uint32_t(quad.rgbGreen) << 8) | (std::uint32_t(quad.rgbRed) << 16);
}

RGBQUAD Color15ToRGB(std::uint16_t color) {
  return Quad(Widen5((color >> 10) & 31u), Widen5((color >> 5) & 31u), Widen5(color & 31u));
}

// Keeps the top five bits of each component, which undoes Widen5 exactly; bit 15 stays clear.
std::uint16_t RGBToColor15(RGBQUAD quad) {
  return static_cast<std::uint16_t>(((quad.rgbRed >> 3) << 10) | ((quad.rgbGreen >> 3) << 5) | (quad.rgbBlue >> 3));
}

TColor TColorToBW(TColor color) {
  const auto v = static_cast<std::uint32_t>(color);
  // Unweighted sum, 0 to 765: grey 127 (381) gives white, grey 128 (384) gives black.
  const unsigned sum = Byte(v, 0) + Byte(v, 8) + Byte(v, 16);
  return sum < 384 ? vcl::clWhite : vcl::clBlack;
}

}  // namespace kelvra
