// KvHLS: building the images, drawing the markers and showing the images.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "controls/kvhls.h"
#include "controls/kvhls_cache.h"
#include "controls/kvhls_images.h"

namespace kelvra {

namespace {

// An empty bitmap yields zero height, so ClipSpan rejects every row and no scan line is requested.
hls::PixelRows RowsOf(vcl::TBitmap& image) {
  if (image.Empty()) return {};
  return {static_cast<std::uint8_t*>(image.ScanLine(0)), image.RowPitch(), image.Width(), image.Height()};
}

void CopyInto(const hls::Image& source, vcl::TBitmap& image) {
  const hls::PixelRows rows = RowsOf(image);
  const int side = std::min({source.Side(), rows.width, rows.height});
  // Rows are copied one at a time because the pitches can differ: a 24-bit Windows bitmap pads its
  // rows to four bytes, so five pixels take 16 bytes there and 15 in the source.
  for (int y = 0; y < side; ++y) std::memcpy(rows.Row(y), source.Row(y), 3 * static_cast<std::size_t>(side));
}

// The markers are drawn over the images with a white XOR pen (the brush, still the
// background's, is XORed in as well).
void UseMarkerPen(vcl::TBitmap& image) {
  vcl::TPen* pen = image.Canvas()->Pen();
  pen->SetMode(vcl::pmXor);
  pen->SetColor(vcl::clWhite);
}

double Radians(int degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

// The order matters: the geometry sets the image side and radii that PaintHLS draws with, and
// SetPosition copies the finished bitmaps into the rectangles computed first.
void KvHLS::Paint() {
  CalculatePosition();
  PaintHLS();
  SetPosition();
}

void KvHLS::PrepareImage(vcl::TBitmap& image) const {
  image.SetPixelFormat(vcl::pf24bit);
  image.SetSize(imageWidth_, imageHeight_);
  image.Canvas()->Brush()->SetColor(vcl::clBtnFace);
}

void KvHLS::PaintHLS() {
  const int side = imageWidth_;
  PrepareImage(*hsBitmap_);
  if (Separated()) PrepareImage(*lBitmap_);
  if (side <= 0) return;  // a control too small for any image
  // Each image comes from the cache, background included, the markers over it.
  if (Separated()) {
    // The XOR markers go onto a fresh copy each time, which removes the previous ones and leaves
    // the cached image without any.
    CopyInto(cache_->Disc(side, radius_), *hsBitmap_);
    UseMarkerPen(*hsBitmap_);
    CDrawHSBar(hue_, sat_);
    CopyInto(cache_->Panel(side, radius_, hue_), *lBitmap_);
    UseMarkerPen(*lBitmap_);
    CDrawLBar(lig_);
  } else {
    // The fields are filled by position as R, h, x0, X2, k; the first four are all int, so a
    // swapped pair would still compile.
    const hls::TriangleGeometry triangle{radius_, triHalfHeight_, triLeft_, triIntercept_, triSlope_};
    CopyInto(cache_->Wheel(side, innerRadius_, triangle, hue_), *hsBitmap_);
    UseMarkerPen(*hsBitmap_);
    Draw_RingPoint(hue_);
    Draw_TPoint(sat_, lig_);
  }
}

void KvHLS::SetPosition() {
  vcl::TCanvas* canvas = Canvas();
  canvas->SetCopyMode(vcl::cmSrcCopy);
  const int side = imageWidth_;
  if (side <= 0) return;
  const vcl::TRect source = vcl::Rect(0, 0, side, side);
  canvas->CopyRect(hsRect_, hsBitmap_->Canvas(), source);
  if (Separated()) canvas->CopyRect(lRect_, lBitmap_->Canvas(), source);
}

void KvHLS::CDrawHS() { hls::PaintDisc(RowsOf(*hsBitmap_), radius_); }

void KvHLS::CDrawL() { hls::PaintLightnessPanel(RowsOf(*lBitmap_), radius_, hue_); }

void KvHLS::Draw_Circle() { hls::PaintRing(RowsOf(*hsBitmap_), radius_, innerRadius_); }

void KvHLS::Draw_TriAngle(int hue) {
  hls::PaintTriangle(RowsOf(*hsBitmap_), {radius_, triHalfHeight_, triLeft_, triIntercept_, triSlope_}, hue);
}

void KvHLS::CDrawHSBar(int hue, int sat) {
  vcl::TCanvas* c = hsBitmap_->Canvas();
  const int R = radius_;
  const double theta = Radians(hue);
  c->MoveTo(R, R);
  const double cx = std::cos(theta) * R;
  // Rows grow downwards, so the sine is subtracted to make hue turn counter-clockwise. With R =
  // 100, hue 90 and sat 50 the line ends at (100, 0) and the box is centred on (100, 50).
  const double sy = std::sin(theta) * R;
  c->LineTo(R + static_cast<int>(cx), R - static_cast<int>(sy));
  const int mx = static_cast<int>(sat * cx * 0.01 + R);
  const int my = static_cast<int>(R - sat * sy * 0.01);
  c->Rectangle(mx - 2, my - 2, mx + 2, my + 2);
}

void KvHLS::CDrawLBar(int lig) {
  vcl::TCanvas* c = lBitmap_->Canvas();
  const int diameter = 2 * radius_;
  // Multiplying before the integer division keeps the fraction: a diameter of 200 at lig 25 gives
  // row 150, and lig 100 gives row 0.
  const int y = diameter - (diameter * lig) / 100;
  c->MoveTo(0, y);
  c->LineTo(diameter, y);
}

void KvHLS::Draw_RingPoint(int hue) {
  const int R = radius_;
  const int m = ringHalfWidth_ / 2;
  const double theta = Radians(hue);
  const double x = ringMidRadius_ * std::cos(theta);
  const double y = ringMidRadius_ * std::sin(theta);
  // The box reaches m pixels each way from the point: with R = 100, a middle radius of 80, m = 10
  // and hue 0 it spans columns 170 to 190 and rows 90 to 110.
  hsBitmap_->Canvas()->Ellipse(static_cast<int>(x + (R - m)), static_cast<int>((R - m) - y),
                               static_cast<int>(x + (R + m)), static_cast<int>((R + m) - y));
}

void KvHLS::Draw_TPoint(int sat, int lig) {
  // Leaving here also keeps a zero slope out of the division below.
  if (!HasTriangle()) return;
  const int h = triHalfHeight_;
  const int m = ringHalfWidth_ / 2;
  const int y = radius_ + h - (2 * h * lig) / 100;
  const int dy = std::abs(y - radius_);
  // This is the row width PaintTriangle uses, so the two must change together. With radius 50, h
  // 30, intercept 40, slope 0.5 and left 20, lig 75 gives y = 35 and a width of 30; sat 50 then
  // puts x at 35.
  const int wrow = static_cast<int>((triIntercept_ - dy) / triSlope_ - triLeft_);
  const int x = triLeft_ + (wrow * sat) / 100;
  hsBitmap_->Canvas()->Ellipse(x - m, y - m, x + m, y + m);
}

}  // namespace kelvra
