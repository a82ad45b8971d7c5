/*
 * Lets a control draw through a device context it does not own. On WM_PAINT the context comes in
 * WParam and is held just for Paint; at other times CreateHandle borrows one from the top window,
 * and lender_ records the loan until FreeHandle.
 */
#include "platform/vcl/graphiccontrol.h"

namespace vcl {

void TControlCanvas::CreateHandle() {
  TWinControl* top = TopWindowOf(control_);
  if (!top) return;
  if (win32::HDC dc = top->GetDeviceContext(this, control_)) {
    lender_ = top;
    SetHandle(dc);
  }
}

void TControlCanvas::FreeHandle() {
  if (!lender_) return;
  TWinControl* lender = lender_;
  // Cleared first, so a nested call finds no loan and returns.
  lender_ = nullptr;
  SetHandle(nullptr);
  lender->ReleaseDeviceContext(this);
}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() {
  // Give a lent device context back while the window still knows this control.
  canvas_->FreeHandle();
}

void TGraphicControl::Dispatch(TMessage& Message) {
  if (Message.Msg != WM_PAINT) {
    TControl::Dispatch(Message);
    return;
  }
  // A loan must end first: SetHandle alone would leave lender_ set.
  canvas_->FreeHandle();
  canvas_->SetHandle(reinterpret_cast<win32::HDC>(Message.WParam));
  try {
    Paint();
  } catch (...) {
    canvas_->SetHandle(nullptr);
    throw;
  }
  canvas_->SetHandle(nullptr);
}

const TMetaClass& TGraphicControl::MetaClass() {
  static const TMetaClass meta("TGraphicControl", &TControl::MetaClass(), nullptr, {});
  return meta;
}

}  // namespace vcl
