#include "controls/kvhls_cache.h"

#include <algorithm>

#include "platform/vcl/color.h"

namespace kelvra::hls {

namespace {

bool SameTriangle(const TriangleGeometry& a, const TriangleGeometry& b) {
  return a.R == b.R && a.h == b.h && a.x0 == b.x0 && a.X2 == b.X2 && a.k == b.k;
}

}  // namespace

Image::Image(int side) : side_(std::max(side, 0)) {
  const std::uint32_t face = vcl::ColorToRGB(vcl::clBtnFace);  // red in the low byte
  const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(face >> 16), static_cast<std::uint8_t>(face >> 8),
                                 static_cast<std::uint8_t>(face)};
  bytes_.resize(3 * static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_));
  for (std::size_t i = 0; i < bytes_.size(); i += 3) std::copy(pixel, pixel + 3, bytes_.begin() + i);
}

const Image& ImageCache::Disc(int side, int R) {
  if (disc_.image.Side() != side || disc_.R != R) {
    disc_.image = Image(side);
    disc_.R = R;
    PaintDisc(disc_.image.Rows(), R);
  }
  return disc_.image;
}

const Image& ImageCache::Panel(int side, int R, int hue) {
  if (panel_.image.Side() != side || panel_.R != R) {
    panel_.image = Image(side);
    panel_.R = R;
    panel_.hue = -1;
  }
  // Every hue paints the same pixels, so a new one simply paints over the old.
  if (panel_.hue != hue) {
    PaintLightnessPanel(panel_.image.Rows(), R, hue);
    panel_.hue = hue;
  }
  return panel_.image;
}

const Image& ImageCache::Wheel(int side, int r, const TriangleGeometry& g, int hue) {
  if (wheel_.image.Side() != side || wheel_.r != r || !SameTriangle(wheel_.triangle, g)) {
    wheel_.image = Image(side);
    wheel_.r = r;
    wheel_.triangle = g;
    wheel_.hue = -1;
    PaintRing(wheel_.image.Rows(), g.R, r);
  }
  // The triangle covers the same pixels at every hue (some of the ring's among them).
  if (wheel_.hue != hue) {
    PaintTriangle(wheel_.image.Rows(), g, hue);
    wheel_.hue = hue;
  }
  return wheel_.image;
}

}  // namespace kelvra::hls
