#pragma once
// KvHLS: a colour picked by hue (degrees, 0..360, where 0 and 360 are the same red),
// lightness and saturation (percent, 0..100), in one of three layouts:
// - HSeparation: a hue/saturation disc beside a lightness panel (the width cut into
//   seven units: three for the disc, a gap, three for the panel);
// - VSeparation: the same two pieces one above the other;
// - Union: a hue ring around a lightness/saturation triangle.
// Dragging with the left button alone changes the values; Color (a TColor) and RGBQuad
// follow them through the HLS conversions of TClrUtil, and every change is reported
// through OnHueChange, OnLigChange, OnSatChange and OnColorChange.
//
// Images: the disc, panel, ring and triangle are 24-bit images S x S pixels, centred on
// column R, row R, drawn pixel by pixel; the markers are drawn over them with a white
// XOR pen. Hue grows counter-clockwise from the 3 o'clock direction. The pixels that do
// not depend on the values are kept between paints: the disc and the ring depend only on
// the size, the panel and the triangle only on the size and the hue.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/graphiccontrol.h"
#include "platform/win32/windef.h"

namespace kelvra {

namespace hls {
class ImageCache;
}

enum class TKindHLS : std::uint8_t { HSeparation = 0, VSeparation = 1, Union = 2 };

class KELVRA_API KvHLS : public vcl::TGraphicControl {
 public:
  // 300 x 200, opaque, HSeparation, Hue = Lig = Sat = 0, Color 0.
  explicit KvHLS(vcl::TComponent* AOwner);
  ~KvHLS() override;

  // The picker's own colour: the parent's colour does not reach it (ParentColor is off).
  vcl::TColor Color() const override { return color_; }
  // A new value (a system colour is not resolved: its low three bytes are taken as red,
  // green and blue) sets RGBQuad and the three values; a grey keeps Hue, black sets Lig
  // and Sat to 0. New or not, then OnColorChange, OnHueChange, OnLigChange, OnSatChange,
  // and a repaint.
  void SetColor(vcl::TColor Value) override;
  int Hue() const { return hue_; }
  // A new value: below 0 becomes 0, above 360 becomes 359; repaint, OnHueChange, then
  // ChangeColor.
  void SetHue(int Value);
  int Lig() const { return lig_; }
  int Sat() const { return sat_; }
  // A new value, clamped to 0..100; repaint, the value's event, then ChangeColor.
  void SetLig(int Value);
  void SetSat(int Value);
  TKindHLS Kind() const { return kind_; }
  // A new kind fills the whole control with clBtnFace and repaints.
  void SetHLSKind(TKindHLS Value);
  const win32::RGBQUAD& RGBQuad() const { return rgbQuad_; }

  // ---- Layout and images ----
  // The rectangles, the image side S and the ring/triangle geometry for the current
  // kind and size.
  void CalculatePosition();
  // Rebuilds the image(s) of the current kind, with their markers.
  void PaintHLS();
  // Copies the image(s) onto the control.
  void SetPosition();
  // The disc into HSBitmap, pixel by pixel.
  void CDrawHS();
  // The lightness panel (at the current Hue) into LBitmap, pixel by pixel.
  void CDrawL();
  // Disc marker: a radius line toward the hue and a small box at the saturation.
  void CDrawHSBar(int hue, int sat);
  // Lightness marker: a line across the panel.
  void CDrawLBar(int lig);
  // The Union hue ring into HSBitmap, pixel by pixel.
  void Draw_Circle();
  // The Union triangle at that hue into HSBitmap, pixel by pixel. Nothing when the ring's
  // inner radius is below 2 (a control smaller than 10 pixels each way): no triangle
  // fits.
  void Draw_TriAngle(int hue);
  // Ring marker: a circle on the ring's middle line at the hue.
  void Draw_RingPoint(int hue);
  // Triangle marker; nothing without a triangle.
  void Draw_TPoint(int sat, int lig);

  // ---- Points to values (they store, fire nothing and repaint nothing) ----
  // Hue and Sat from a disc point relative to HSRect's top-left.
  void CMoveHS(int x, int y);
  // Lig from a panel row relative to LRect's top.
  void CMoveL(int y);
  // Hue from a ring point (image coordinates).
  void Change_HS(int x, int y);
  // Lig and Sat from a triangle point (image coordinates); nothing without a triangle.
  void Change_LS(int x, int y);

  // RGBQuad and Color from the three values; fires OnColorChange; no repaint.
  void ChangeColor();
  // RGBQuad alone from the three values.
  void CRunHLS();

  // WM_MOUSEMOVE and WM_LBUTTONDOWN to the handlers below (which do not pass them on);
  // everything else to the inherited dispatch.
  void Dispatch(vcl::TMessage& Message) override;
  // Union only: a press inside the wheel chooses whether later drags act on the ring or
  // on the triangle.
  void WMLBUTTONDOWN(vcl::TMessage& Message);
  // With the left button alone held: the values under the point, then ChangeColor.
  // Every move repaints.
  void WMMOUSEMOVE(vcl::TMessage& Message);

  // ---- State, as computed ----
  vcl::TBitmap* HSBitmap() const { return hsBitmap_.get(); }
  vcl::TBitmap* LBitmap() const { return lBitmap_.get(); }
  const vcl::TRect& HSRect() const { return hsRect_; }
  const vcl::TRect& LRect() const { return lRect_; }
  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  int Radius() const { return radius_; }
  int InnerRadius() const { return innerRadius_; }
  int TriHalfHeight() const { return triHalfHeight_; }
  int RingHalfWidth() const { return ringHalfWidth_; }
  int RingMidRadius() const { return ringMidRadius_; }
  int TriLeft() const { return triLeft_; }
  int TriIntercept() const { return triIntercept_; }
  double TriSlope() const { return triSlope_; }
  bool RingDrag() const { return ringDrag_; }
  bool TriangleDrag() const { return triangleDrag_; }

  vcl::TNotifyEvent OnHueChange;
  vcl::TNotifyEvent OnLigChange;
  vcl::TNotifyEvent OnSatChange;
  vcl::TNotifyEvent OnColorChange;

  static const vcl::TMetaClass& MetaClass();
  vcl::TClass ClassType() const override { return &MetaClass(); }

 protected:
  // CalculatePosition, PaintHLS, SetPosition.
  void Paint() override;

 private:
  bool Separated() const { return kind_ != TKindHLS::Union; }
  // Whether the Union geometry holds a triangle (inner radius at least 2).
  bool HasTriangle() const { return triHalfHeight_ > 0 && triSlope_ > 0; }
  // The image set to 24 bits, S x S, its brush clBtnFace.
  void PrepareImage(vcl::TBitmap& image) const;
  void Fire(const vcl::TNotifyEvent& event) {
    if (event) event(this);
  }

  std::unique_ptr<vcl::TBitmap> hsBitmap_;
  std::unique_ptr<vcl::TBitmap> lBitmap_;
  vcl::TRect hsRect_;
  vcl::TRect lRect_;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  int hue_ = 0;
  int lig_ = 0;
  int sat_ = 0;
  int radius_ = 0;
  int innerRadius_ = 0;
  int triHalfHeight_ = 0;
  int ringHalfWidth_ = 0;
  int ringMidRadius_ = 0;
  int triLeft_ = 0;
  int triIntercept_ = 0;
  double triSlope_ = 0;
  win32::RGBQUAD rgbQuad_{0, 0, 0, 0};
  vcl::TColor color_ = 0;
  bool ringDrag_ = false;
  bool triangleDrag_ = false;
  TKindHLS kind_ = TKindHLS::HSeparation;
  std::unique_ptr<hls::ImageCache> cache_;  // the value-independent pixels, between paints
};

namespace kvhls {
// Puts KvHLS on the palette page "Kelvra".
KELVRA_API void Register();
}  // namespace kvhls

}  // namespace kelvra
