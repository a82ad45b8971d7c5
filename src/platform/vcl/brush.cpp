/*
 * Holds a colour and a style and turns them into a GDI brush on demand: a change drops the cached
 * brush, and the next Handle() call makes one from the new values.
 */
#include "platform/vcl/brush.h"

namespace vcl {

TBrush::~TBrush() {
  if (handle_) win32::DeleteObject(handle_);
}

void TBrush::Modified() {
  if (handle_) {
    win32::DeleteObject(handle_);
    handle_ = nullptr;
  }
  Changed();
}

void TBrush::SetColor(TColor Value) {
  // The style is tested too, so that setting the same colour on a clear brush still makes it
  // solid.
  if (Value == color_ && style_ == bsSolid) return;
  color_ = Value;
  style_ = bsSolid;
  Modified();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == style_) return;
  style_ = Value;
  Modified();
}

win32::HBRUSH TBrush::Handle() {
  if (handle_) return handle_;
  win32::LOGBRUSH lb{style_ == bsClear ? win32::BS_NULL : win32::BS_SOLID, ColorToRGB(color_), 0};
  handle_ = win32::CreateBrushIndirect(&lb);
  return handle_;
}

void TBrush::Assign(const TPersistent* Source) {
  const auto* b = dynamic_cast<const TBrush*>(Source);
  if (!b) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (b == this) return;
  color_ = b->color_;
  style_ = b->style_;
  Modified();
}

}  // namespace vcl
