/*
 * Keeps a pen's drawing attributes and creates the matching GDI pen lazily. Setters that alter
 * colour, width or style go through Modified, which drops the cached handle before announcing the
 * change, so a handle from Handle must be fetched again afterwards. The mix mode takes no part in
 * the GDI pen and reaches a canvas as a raster operation.
 */
#include "platform/vcl/pen.h"

namespace vcl {

int PenModeToROP2(TPenMode Mode) {
  // Indexed by the enumerator's ordinal, so the entries must keep the order of TPenMode.
  static constexpr int kRop2[] = {win32::R2_BLACK,       win32::R2_WHITE,       win32::R2_NOP,
                                  win32::R2_NOT,         win32::R2_COPYPEN,     win32::R2_NOTCOPYPEN,
                                  win32::R2_MERGEPENNOT, win32::R2_MASKPENNOT,  win32::R2_MERGENOTPEN,
                                  win32::R2_MASKNOTPEN,  win32::R2_MERGEPEN,    win32::R2_NOTMERGEPEN,
                                  win32::R2_MASKPEN,     win32::R2_NOTMASKPEN,  win32::R2_XORPEN,
                                  win32::R2_NOTXORPEN};
  return kRop2[Mode];
}

TPen::~TPen() {
  if (handle_) win32::DeleteObject(handle_);
}

void TPen::Modified() {
  if (handle_) {
    win32::DeleteObject(handle_);
    // Nulling makes the next Handle call build a new pen and keeps the destructor from deleting
    // twice.
    handle_ = nullptr;
  }
  Changed();
}

void TPen::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  Modified();
}

void TPen::SetWidth(int Value) {
  if (Value < 0 || Value == width_) return;
  width_ = Value;
  Modified();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == style_) return;
  style_ = Value;
  Modified();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == mode_) return;
  mode_ = Value;
  // Calls Changed, not Modified: the cached pen stays valid.
  Changed();
}

win32::HPEN TPen::Handle() {
  if (handle_) return handle_;
  static constexpr win32::DWORD kStyles[] = {win32::PS_SOLID,      win32::PS_DASH, win32::PS_DOT,
                                             win32::PS_DASHDOT,    win32::PS_DASHDOTDOT,
                                             win32::PS_NULL,       win32::PS_INSIDEFRAME};
  handle_ = win32::CreatePen(static_cast<int>(kStyles[style_]), width_, ColorToRGB(color_));
  return handle_;
}

void TPen::Assign(const TPersistent* Source) {
  // The cast yields null for a null Source as well as for another type; both go to the base class.
  const auto* p = dynamic_cast<const TPen*>(Source);
  if (!p) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (p == this) return;
  color_ = p->color_;
  width_ = p->width_;
  style_ = p->style_;
  mode_ = p->mode_;
  Modified();
}

}  // namespace vcl
