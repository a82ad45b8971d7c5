#pragma once
// TCanvas: drawing with a pen, a brush and a font on a device context. Each drawing call
// selects the objects it needs into the device context, sets the raster operation, the
// background and the text colour from them, draws, and puts back what the device context
// held before; between calls nothing of the canvas stays selected, so a pen, brush or font
// can change (and drop its GDI object) at any time, and nothing leaks.
//
// The current position (MoveTo, LineTo, PenPos) lives in the device context.
#include <memory>
#include <span>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/brush.h"
#include "platform/vcl/color.h"
#include "platform/vcl/font.h"
#include "platform/vcl/pen.h"
#include "platform/vcl/types.h"
#include "platform/win32/gdi.h"

namespace vcl {

// The ternary raster operation CopyRect uses.
using TCopyMode = win32::DWORD;
inline constexpr TCopyMode cmBlackness = win32::BLACKNESS;
inline constexpr TCopyMode cmDstInvert = win32::DSTINVERT;
inline constexpr TCopyMode cmMergeCopy = win32::MERGECOPY;
inline constexpr TCopyMode cmMergePaint = win32::MERGEPAINT;
inline constexpr TCopyMode cmNotSrcCopy = win32::NOTSRCCOPY;
inline constexpr TCopyMode cmNotSrcErase = win32::NOTSRCERASE;
inline constexpr TCopyMode cmPatCopy = win32::PATCOPY;
inline constexpr TCopyMode cmPatInvert = win32::PATINVERT;
inline constexpr TCopyMode cmPatPaint = win32::PATPAINT;
inline constexpr TCopyMode cmSrcAnd = win32::SRCAND;
inline constexpr TCopyMode cmSrcCopy = win32::SRCCOPY;
inline constexpr TCopyMode cmSrcErase = win32::SRCERASE;
inline constexpr TCopyMode cmSrcInvert = win32::SRCINVERT;
inline constexpr TCopyMode cmSrcPaint = win32::SRCPAINT;
inline constexpr TCopyMode cmWhiteness = win32::WHITENESS;

class KELVRA_API TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;

  // The device context, asked for from CreateHandle when there is none (a canvas of a
  // control or bitmap makes one; a plain canvas has only what SetHandle gave it). Null
  // when none can be had; drawing calls then do nothing.
  win32::HDC Handle();
  // Uses a device context owned by someone else (not freed by the canvas).
  void SetHandle(win32::HDC Value) { handle_ = Value; }
  bool HandleAllocated() const { return handle_ != nullptr; }

  TFont* Font() const { return font_.get(); }
  TPen* Pen() const { return pen_.get(); }
  TBrush* Brush() const { return brush_.get(); }
  void SetFont(const TFont* Value) { font_->Assign(Value); }
  void SetPen(const TPen* Value) { pen_->Assign(Value); }
  void SetBrush(const TBrush* Value) { brush_->Assign(Value); }
  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode Value) { copyMode_ = Value; }

  TPoint PenPos();
  void SetPenPos(const TPoint& Value) { MoveTo(Value.x, Value.y); }
  void MoveTo(int X, int Y);
  // A line from the current position to (X, Y), leaving out (X, Y).
  void LineTo(int X, int Y);
  void Polyline(std::span<const TPoint> Points);
  // Outline with the pen, inside with the brush, as GDI's Rectangle and Ellipse.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.left, R.top, R.right, R.bottom); }
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& R) { Ellipse(R.left, R.top, R.right, R.bottom); }
  // The rectangle (right and bottom excluded) with the brush; no pen.
  void FillRect(const TRect& R);

  // Text in the ANSI code page. TextOut draws at (X, Y) with the brush as background
  // (none when the brush is clear) and moves the current position to the text's end.
  void TextOut(int X, int Y, const AnsiString& Text);
  // Text at (X, Y) clipped to R; a solid brush also fills R behind it.
  void TextRect(const TRect& R, int X, int Y, const AnsiString& Text);
  TSize TextExtent(const AnsiString& Text);
  int TextWidth(const AnsiString& Text) { return TextExtent(Text).cx; }
  int TextHeight(const AnsiString& Text) { return TextExtent(Text).cy; }

  // Copies Source of Canvas onto Dest of this canvas (stretching when the sizes differ)
  // with CopyMode.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

  // The colour of a pixel (-1 outside the surface), and setting one.
  TColor Pixels(int X, int Y);
  void SetPixels(int X, int Y, TColor Value);

 protected:
  virtual void CreateHandle() {}

 private:
  win32::HDC handle_ = nullptr;  // not owned here; descendants that make one free it
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  TCopyMode copyMode_ = cmSrcCopy;
};

}  // namespace vcl
