#pragma once
// TGraphicControl: a control with no window of its own. It paints on its parent's
// surface: its Canvas draws with the control's top-left corner as origin, clipped to the
// control's bounds. The window calls Paint (through WM_PAINT) when it repaints; outside
// painting, the canvas borrows the window's device context on first use.
#include <memory>

#include "kelvraexport.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/controls.h"

namespace vcl {

// The canvas of a control: its device context is lent by the control's top window.
class KELVRA_API TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TControl* AControl) : control_(AControl) {}
  ~TControlCanvas() override { FreeHandle(); }

  TControl* Control() const { return control_; }
  // Gives a lent device context back to its window (nothing when the canvas holds none).
  void FreeHandle();

 protected:
  void CreateHandle() override;

 private:
  friend class TGraphicControl;
  TControl* control_;            // not owned
  TWinControl* lender_ = nullptr;  // the window whose device context is held, if any
};

class KELVRA_API TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

  TCanvas* Canvas() const { return canvas_.get(); }

  void Dispatch(TMessage& Message) override;

  static const TMetaClass& MetaClass();
  TClass ClassType() const override { return &MetaClass(); }

 protected:
  // Draws the control on Canvas; the base draws nothing.
  virtual void Paint() {}

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

}  // namespace vcl
