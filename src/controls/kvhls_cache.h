#pragma once
// Internal to controls/.
// The HLS picker's images without their markers, kept between paints: the disc and the
// ring depend only on the size, the lightness panel and the triangle on the size and the
// hue. A paint copies the one it needs and draws the markers over the copy, so dragging
// rebuilds at most the panel or the triangle, and only when the hue moved.
#include <cstdint>
#include <vector>

#include "controls/kvhls_images.h"

namespace kelvra::hls {

// A side x side 24-bit image filled with the picker's background.
class Image {
 public:
  // Empty for a side below 1.
  explicit Image(int side = 0);
  int Side() const { return side_; }
  PixelRows Rows() { return {bytes_.data(), Pitch(), side_, side_}; }
  const std::uint8_t* Row(int y) const { return bytes_.data() + Pitch() * y; }

 private:
  std::ptrdiff_t Pitch() const { return 3 * static_cast<std::ptrdiff_t>(side_); }
  int side_;
  std::vector<std::uint8_t> bytes_;
};

class ImageCache {
 public:
  // The disc of radius R on an image of that side.
  const Image& Disc(int side, int R);
  // The lightness panel of radius R at the hue.
  const Image& Panel(int side, int R, int hue);
  // The ring between radii r and g.R with the triangle g at the hue inside it.
  const Image& Wheel(int side, int r, const TriangleGeometry& g, int hue);

 private:
  struct Keyed {
    Image image;
    int R = -1;
    int r = -1;
    TriangleGeometry triangle;
    int hue = -1;  // the hue the image shows, -1 for none yet
  };
  Keyed disc_;
  Keyed panel_;
  Keyed wheel_;
};

}  // namespace kelvra::hls
