#include "platform/vcl/font.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vcl {

namespace {

// a × b / c in 64 bits, rounded half away from zero, as the system's MulDiv; -1 when c is
// 0 or the result does not fit 32 bits, as there.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t n = std::int64_t{a} * b;
  std::int64_t half = std::llabs(c) / 2;
  bool negative = (n < 0) != (c < 0);
  std::int64_t q = (std::llabs(n) + half) / std::llabs(c);
  if (negative) q = -q;
  if (q < INT32_MIN || q > INT32_MAX) return -1;
  return static_cast<int>(q);
}

// -v, with the one value that has no negative (INT_MIN) kept at the largest int.
int Negated(int v) { return v == INT32_MIN ? INT32_MAX : -v; }

}  // namespace

TFont::TFont() = default;

TFont::~TFont() {
  if (handle_) win32::DeleteObject(handle_);
}

void TFont::Modified() {
  if (handle_) {
    win32::DeleteObject(handle_);
    handle_ = nullptr;
  }
  Changed();
}

void TFont::SetName(const AnsiString& Value) {
  if (Value.IsEmpty() || Value == name_) return;
  name_ = Value;
  Modified();
}

int TFont::Size() const { return Negated(MulDiv(height_, 72, pixelsPerInch_)); }

void TFont::SetSize(int Value) { SetHeight(Negated(MulDiv(Value, pixelsPerInch_, 72))); }

void TFont::SetHeight(int Value) {
  if (Value == height_) return;
  height_ = Value;
  Modified();
}

void TFont::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  // The colour is not part of the GDI font: only tell the users.
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == style_) return;
  style_ = Value;
  Modified();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == pitch_) return;
  pitch_ = Value;
  Modified();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == charset_) return;
  charset_ = Value;
  Modified();
}

win32::HFONT TFont::Handle() {
  if (handle_) return handle_;
  win32::LOGFONTW lf{};
  lf.lfHeight = height_;
  lf.lfWeight = style_.Contains(fsBold) ? win32::FW_BOLD : win32::FW_NORMAL;
  lf.lfItalic = style_.Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = style_.Contains(fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = style_.Contains(fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = charset_;
  lf.lfOutPrecision = win32::OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = win32::CLIP_DEFAULT_PRECIS;
  lf.lfQuality = win32::DEFAULT_QUALITY;
  lf.lfPitchAndFamily = pitch_ == fpFixed      ? win32::FIXED_PITCH
                        : pitch_ == fpVariable ? win32::VARIABLE_PITCH
                                               : win32::DEFAULT_PITCH;
  WideString face(name_);
  int n = std::min(face.Length(), win32::LF_FACESIZE - 1);
  std::copy_n(face.c_bstr(), n, lf.lfFaceName);
  lf.lfFaceName[n] = 0;
  handle_ = win32::CreateFontIndirectW(&lf);
  return handle_;
}

void TFont::Assign(const TPersistent* Source) {
  const auto* f = dynamic_cast<const TFont*>(Source);
  if (!f) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (f == this) return;
  name_ = f->name_;
  height_ = f->height_;
  pixelsPerInch_ = f->pixelsPerInch_;
  color_ = f->color_;
  style_ = f->style_;
  pitch_ = f->pitch_;
  charset_ = f->charset_;
  Modified();
}

}  // namespace vcl
