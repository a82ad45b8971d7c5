#pragma once
// VeZedor2A: a pair of rulers, one horizontal and one vertical strip meeting in a corner,
// for a zoomed and scrolled view of a document measured in dots. The host keeps it in
// step with its view through StartX/StartY (the document point at the strips' origins),
// Zoom (screen pixels per dot), DPI (dots per inch), AUnit (dots, inches or centimetres)
// and CoordinateSystem (the corner where the strips meet); while the pointer moves over
// the view it calls PositionBar with the pointer's document position, which marks that
// position on both strips.
//
// Paint draws with fixed colours (a clBtnFace background, white strips framed in black)
// and labels in whatever font the canvas holds; it reads neither Color nor Font.
//
// A zoom that is not a positive finite number, or a resolution below 1 for inches or
// centimetres, gives no scale: the strips are drawn without ticks or labels.
#include <cstdint>

#include "kelvraexport.h"
#include "platform/vcl/graphiccontrol.h"
#include "platform/vcl/types.h"
#include "utils/kvutils.h"

namespace kelvra {

class KELVRA_API VeZedor2A : public vcl::TGraphicControl {
 public:
  // 200 x 200, DPI 160, csTopLeft, StartX = StartY = 0, Thick 24, uDot, Zoom 1.0,
  // Degree true, no markers shown.
  explicit VeZedor2A(vcl::TComponent* AOwner);
  ~VeZedor2A() override;

  // Every setter does nothing when the value is unchanged (Zoom compares exactly);
  // otherwise it stores the value, forgets the markers (the repaint it asks for draws
  // none) and invalidates the control.
  std::int32_t DPI() const { return FDPI; }
  void SetDPI(std::int32_t Value);
  TCoordinateSystem CoordinateSystem() const { return FCoordinateSystem; }
  void SetCoordinateSystem(TCoordinateSystem Value);
  std::int32_t StartX() const { return FStartX; }
  void SetStartX(std::int32_t Value);
  std::int32_t StartY() const { return FStartY; }
  void SetStartY(std::int32_t Value);
  std::int32_t Thick() const { return FThick; }  // each strip's thickness in pixels
  void SetThick(std::int32_t Value);
  TUnit AUnit() const { return FAUnit; }
  void SetUnit(TUnit Value);
  double Zoom() const { return FZoom; }
  void SetZoom(double Value);
  bool Degree() const { return FDegree; }  // draw the tick lines (labels are drawn either way)
  void SetDegree(bool Value);

  // Moves the position markers to the document point p: draws straight on the canvas,
  // inverting a dotted line across each strip, after inverting the previous ones again
  // when they are shown. Only a setter forgets the markers: after a repaint for any other
  // reason the next call inverts where the old markers were.
  void PositionBar(vcl::TPoint p);
  bool BarShown() const { return FBarShown; }
  vcl::TPoint LastPos() const { return FLastPos; }

  static const vcl::TMetaClass& MetaClass();
  vcl::TClass ClassType() const override { return &MetaClass(); }

 protected:
  void Paint() override;

 private:
  void Changed();
  void DrawMarkers(vcl::TPoint p);

  std::int32_t FDPI = 160;
  TCoordinateSystem FCoordinateSystem = csTopLeft;
  vcl::TPoint FLastPos;
  std::int32_t FStartX = 0;
  std::int32_t FStartY = 0;
  std::int32_t FThick = 24;
  TUnit FAUnit = uDot;
  double FZoom = 1.0;
  bool FBarShown = false;
  bool FDegree = true;
};

namespace vezedor2a {
// Puts VeZedor2A on the component palette page "Kelvra". The unit adds it to the
// framework's register procedures when the library loads; a host runs them
// (vcl::RunRegisterProcs) when it wants the palette.
KELVRA_API void Register();
}  // namespace vezedor2a

}  // namespace kelvra
