#pragma once
// KvCMY: a colour as three subtractive components, cyan, magenta and yellow (0..255 each),
// on three slider bars. Each bar shows its value as a part filled in its own colour and a
// percentage label over it; Color is the equivalent TColor (red = 255 - cyan, green =
// 255 - magenta, blue = 255 - yellow).
//
// Layout: the cross size is cut into eight units a, two per bar with a one-unit gap
// between bars; along the sliders a margin of 5 pixels is left at each end, so the track
// length L is the length along the sliders less 10. Horizontal bars run left to right,
// vertical ones bottom to top.
//
// Mouse: a left press arms the bar under it (edges inclusive); while armed, every move
// over that bar sets its value and redraws that bar alone. The release, or the mouse
// leaving the control, disarms it. Any move over a bar fires that bar's event.
#include <array>
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/graphiccontrol.h"

namespace kelvra {

enum class TKindCMY : std::uint8_t { Horizontal = 0, Vertical = 1 };

class KELVRA_API KvCMY : public vcl::TGraphicControl {
 public:
  // 300 x 150, Horizontal, components 0 (labels "0%"), Color 0: the black Color does not
  // match the white the components describe until the first change.
  explicit KvCMY(vcl::TComponent* AOwner);
  ~KvCMY() override;

  TKindCMY Kind() const { return kind_; }
  void SetCMYKind(TKindCMY Value);
  // The picker's own colour: the parent's colour does not reach it (ParentColor is off).
  vcl::TColor Color() const override { return color_; }
  // A new value is stored as given (a system colour is not resolved) and sets the three
  // components from its low three bytes; repaints, then fires OnColorChange,
  // OnCyanChange, OnMagentaChange, OnYellowChange. The current value does nothing.
  void SetColor(vcl::TColor Value) override;
  int Cyan() const { return values_[kCyan]; }
  int Magenta() const { return values_[kMagenta]; }
  int Yellow() const { return values_[kYellow]; }
  // A new value in 0..255: stored, label and Color updated (OnColorChange), that bar
  // redrawn, then the component's event. Other values are ignored.
  void SetCyan(int Value) { SetComponent(kCyan, Value); }
  void SetMagenta(int Value) { SetComponent(kMagenta, Value); }
  void SetYellow(int Value) { SetComponent(kYellow, Value); }

  // The layout: a, L and the three bars.
  void CalculatePosition();
  // Track position of a value: (value * L) / 255 + 5.
  int GetLength(int Value) const;
  // Percent of a value, truncated: 255 -> 100, 128 -> 50, 1 -> 0.
  static int GetPercentage(int Value);
  // Draw one bar with its label on the control's canvas.
  void CyanPaint() { PaintBar(kCyan); }
  void MagentaPaint() { PaintBar(kMagenta); }
  void YellowPaint() { PaintBar(kYellow); }
  // Map a point to that component while its bar is armed (Color follows, the bar is
  // redrawn); no component event.
  void CyanMove(const vcl::TPoint& P) { MoveBar(kCyan, P); }
  void MagentaMove(const vcl::TPoint& P) { MoveBar(kMagenta, P); }
  void YellowMove(const vcl::TPoint& P) { MoveBar(kYellow, P); }
  // Color from the components; fires OnColorChange.
  void ChangeColor();
  // All four edges inclusive.
  static bool PointInRect(const vcl::TRect& R, const vcl::TPoint& P);

  int Length() const { return length_; }
  int Band() const { return band_; }
  const vcl::TRect& CyanRect() const { return rects_[kCyan]; }
  const vcl::TRect& MagentaRect() const { return rects_[kMagenta]; }
  const vcl::TRect& YellowRect() const { return rects_[kYellow]; }
  const vcl::AnsiString& CyanText() const { return texts_[kCyan]; }
  const vcl::AnsiString& MagentaText() const { return texts_[kMagenta]; }
  const vcl::AnsiString& YellowText() const { return texts_[kYellow]; }
  bool CyanDrag() const { return drags_[kCyan]; }
  bool MagentaDrag() const { return drags_[kMagenta]; }
  bool YellowDrag() const { return drags_[kYellow]; }

  // WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP and CM_MOUSELEAVE to the handlers below
  // (none of which passes the message on); everything else to the inherited dispatch.
  void Dispatch(vcl::TMessage& Message) override;
  void WMLBUTTONDOWN(vcl::TMessage& Message);
  void WMMOUSEMOVE(vcl::TMessage& Message);
  void WMLBUTTONUP(vcl::TMessage& Message);

  vcl::TNotifyEvent OnCyanChange;
  vcl::TNotifyEvent OnMagentaChange;
  vcl::TNotifyEvent OnYellowChange;
  vcl::TNotifyEvent OnColorChange;

  static const vcl::TMetaClass& MetaClass();
  vcl::TClass ClassType() const override { return &MetaClass(); }

 protected:
  // CalculatePosition, pen black, then the cyan, magenta and yellow bars.
  void Paint() override;

 private:
  enum Component { kCyan, kMagenta, kYellow };

  void SetComponent(Component c, int Value);
  void SetValue(Component c, int Value);
  void PaintBar(Component c);
  void MoveBar(Component c, const vcl::TPoint& P);
  void FireComponentEvent(Component c);

  int length_ = 0;
  std::array<vcl::TRect, 3> rects_{};
  std::array<int, 3> values_{};
  int band_ = 0;
  TKindCMY kind_ = TKindCMY::Horizontal;
  vcl::TColor color_ = 0;
  std::array<vcl::AnsiString, 3> texts_;
  std::array<bool, 3> drags_{};
  std::unique_ptr<vcl::TBitmap> textBitmap_;  // a label is rendered here, then ANDed onto its bar
};

namespace kvcmy {
// Puts KvCMY on the palette page "Kelvra".
KELVRA_API void Register();
}  // namespace kvcmy

}  // namespace kelvra
