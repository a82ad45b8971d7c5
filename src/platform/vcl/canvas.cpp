/*
 * Wraps GDI drawing so that the device context is set up for a call and restored after it. Methods
 * that need a pen, brush or font open a DrawScope, which fetches the context through Handle(),
 * selects what was asked for and puts the former state back when the scope ends. A null context
 * turns the call into a no-op. Cursor moves and single pixels need no selected objects and use the
 * context directly.
 */
#include "platform/vcl/canvas.h"

#include <vector>

#include "platform/win32/user.h"

namespace vcl {

namespace {

enum Needs : unsigned { kPen = 1, kBrush = 2, kFont = 4 };

// Selects what one drawing call needs and restores the device context afterwards.
class DrawScope {
 public:
  DrawScope(TCanvas& canvas, unsigned needs) : dc_(canvas.Handle()) {
    if (!dc_) return;
    if (needs & kPen) {
      oldPen_ = win32::SelectObject(dc_, canvas.Pen()->Handle());
      oldRop2_ = win32::SetROP2(dc_, PenModeToROP2(canvas.Pen()->Mode()));
    }
    if (needs & kBrush) {
      TBrush* b = canvas.Brush();
      std::uint32_t rgb = ColorToRGB(b->Color());
      oldBrush_ = win32::SelectObject(dc_, b->Handle());
      oldBkMode_ = win32::SetBkMode(dc_, b->Style() == bsClear ? win32::TRANSPARENT : win32::OPAQUE);
      oldBkColor_ = win32::SetBkColor(dc_, rgb);
      restoreBk_ = true;
    }
    if (needs & kFont) {
      oldFont_ = win32::SelectObject(dc_, canvas.Font()->Handle());
      oldTextColor_ = win32::SetTextColor(dc_, ColorToRGB(canvas.Font()->Color()));
      restoreText_ = true;
    }
  }
  ~DrawScope() {
    if (!dc_) return;
    if (restoreText_) win32::SetTextColor(dc_, oldTextColor_);
    if (oldFont_) win32::SelectObject(dc_, oldFont_);
    if (restoreBk_) {
      win32::SetBkColor(dc_, oldBkColor_);
      win32::SetBkMode(dc_, oldBkMode_);
    }
    if (oldBrush_) win32::SelectObject(dc_, oldBrush_);
    if (oldRop2_) win32::SetROP2(dc_, oldRop2_);
    if (oldPen_) win32::SelectObject(dc_, oldPen_);
  }
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;

  win32::HDC dc() const { return dc_; }

 private:
  win32::HDC dc_;
  win32::HGDIOBJ oldPen_ = nullptr;
  win32::HGDIOBJ oldBrush_ = nullptr;
  win32::HGDIOBJ oldFont_ = nullptr;
  int oldRop2_ = 0;
  int oldBkMode_ = 0;
  win32::COLORREF oldBkColor_ = 0;
  win32::COLORREF oldTextColor_ = 0;
  // Needed because an old colour of 0 is black, a valid value; oldRop2_ needs no flag, as raster
  // operations start at 1.
  bool restoreBk_ = false;
  bool restoreText_ = false;
};

}  // namespace

TCanvas::TCanvas() : font_(std::make_unique<TFont>()), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {}

TCanvas::~TCanvas() = default;

win32::HDC TCanvas::Handle() {
  if (!handle_) CreateHandle();
  return handle_;
}

TPoint TCanvas::PenPos() {
  win32::POINT p{0, 0};
  if (win32::HDC dc = Handle()) win32::GetCurrentPositionEx(dc, &p);
  return p;
}

void TCanvas::MoveTo(int X, int Y) {
  if (win32::HDC dc = Handle()) win32::MoveToEx(dc, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
  // The brush is needed too: its colour and style set the background that GDI uses for the gaps of
  // a dashed pen.
  DrawScope s(*this, kPen | kBrush);
  if (s.dc()) win32::LineTo(s.dc(), X, Y);
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  DrawScope s(*this, kPen | kBrush);
  if (!s.dc() || Points.empty()) return;
  std::vector<win32::POINT> pts(Points.begin(), Points.end());
  win32::Polyline(s.dc(), pts.data(), static_cast<int>(pts.size()));
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  DrawScope s(*this, kPen | kBrush);
  if (s.dc()) win32::Rectangle(s.dc(), X1, Y1, X2, Y2);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  DrawScope s(*this, kPen | kBrush);
  if (s.dc()) win32::Ellipse(s.dc(), X1, Y1, X2, Y2);
}

void TCanvas::FillRect(const TRect& R) {
  DrawScope s(*this, kBrush);
  if (s.dc()) win32::FillRect(s.dc(), &R, brush_->Handle());
}

void TCanvas::TextOut(int X, int Y, const AnsiString& Text) {
  // Converted first, so that the length passed to GDI counts UTF-16 units and not bytes of the
  // ANSI text.
  WideString w(Text);
  {
    DrawScope s(*this, kFont | kBrush);
    if (!s.dc()) return;
    win32::ExtTextOutW(s.dc(), X, Y, 0, nullptr, w.c_bstr(), static_cast<win32::UINT>(w.Length()), nullptr);
  }
  // The block above has restored the context before TextWidth opens a scope of its own. Text 40
  // wide drawn at (10, 5) leaves the position at (50, 5); without a context the method has already
  // returned.
  MoveTo(X + TextWidth(Text), Y);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const AnsiString& Text) {
  WideString w(Text);
  DrawScope s(*this, kFont | kBrush);
  if (!s.dc()) return;
  win32::UINT options = win32::ETO_CLIPPED;
  // ETO_OPAQUE fills R with the background colour, which the scope has set to the brush's colour;
  // a clear brush leaves the flag out, so what lies under the text stays.
  if (brush_->Style() != bsClear) options |= win32::ETO_OPAQUE;
  win32::ExtTextOutW(s.dc(), X, Y, options, &R, w.c_bstr(), static_cast<win32::UINT>(w.Length()), nullptr);
}

TSize TCanvas::TextExtent(const AnsiString& Text) {
  WideString w(Text);
  DrawScope s(*this, kFont);
  win32::SIZE size{0, 0};
  if (s.dc()) win32::GetTextExtentPoint32W(s.dc(), w.c_bstr(), w.Length(), &size);
  return {size.cx, size.cy};
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (!Canvas) return;
  win32::HDC src = Canvas->Handle();
  // Modes such as cmPatCopy and cmMergeCopy mix in the brush selected in the destination.
  DrawScope s(*this, kBrush);
  if (!s.dc() || !src) return;
  win32::StretchBlt(s.dc(), Dest.left, Dest.top, Dest.Width(), Dest.Height(), src, Source.left, Source.top,
                    Source.Width(), Source.Height(), copyMode_);
}

TColor TCanvas::Pixels(int X, int Y) {
  win32::HDC dc = Handle();
  if (!dc) return -1;
  // GetPixel reports a point outside the surface as 0xFFFFFFFF, which becomes -1 as a TColor, the
  // same value as for no context.
  return static_cast<TColor>(win32::GetPixel(dc, X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
  // System colours are resolved first, so Pixels gives back a plain colour and not the system
  // value.
  if (win32::HDC dc = Handle()) win32::SetPixel(dc, X, Y, ColorToRGB(Value));
}

}  // namespace vcl
