#pragma once
// TForm: the top window. It owns a 32-bit surface (blue, green, red, unused per pixel,
// rows top first) that its children paint on, and it does what the windowing system and
// the application object do for a window:
// - painting: Invalidate marks an area, Update paints the marked area (background in the
//   form's Color, then OnPaint, then every visible child over it, in list order, each
//   clipped to its bounds); Repaint of an opaque child paints it at once. Nothing paints
//   by itself: ProcessMessages (the host's or a test's pump) paints what is marked, as a
//   message loop does once the input is handled. Each paint starts from the same device
//   context state, and a paint that raises leaves none of its origin or clip behind;
//   the exception goes on to the caller;
// - input: the Feed* calls deliver mouse and keyboard input as the system would. Mouse
//   messages go to the child holding the capture, else to the child under the pointer,
//   else to the form; a second press of the same button within DoubleClickTime
//   milliseconds and 2 pixels of the first becomes a double click (a third press is a
//   plain press again); when the pointer moves from one control to another, the old one
//   gets CM_MOUSELEAVE and the new one CM_MOUSEENTER, capture or not. Keys go to
//   FocusedControl (the form itself by default). While a control is being dragged the
//   mouse goes to the drag instead (see TControl::BeginDrag).
// There is no display: time advances only through Elapse, and the surface is read back
// with ScanLine or Pixel. A display back end can feed the same calls.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "platform/vcl/graphiccontrol.h"

namespace vcl {

class KELVRA_API TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& Value) { caption_ = Value; }

  // The form's own canvas, origin at the surface's top-left corner.
  TCanvas* Canvas() const { return canvas_.get(); }
  // The surface: Width × Height pixels, each 0x00RRGGBB in memory order B, G, R, 0.
  const std::uint32_t* ScanLine(int Row) const;
  // The pixel as a TColor (red in the low byte); -1 outside the surface.
  TColor Pixel(int X, int Y) const;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Invalidate() override;
  void Repaint() override;
  void Update() override;
  void InvalidateRect(const TRect& R) override;
  // The area marked for painting (empty when nothing is).
  TRect InvalidRect() const { return dirty_; }
  // What a message loop does when the input is handled: paints the marked area.
  void ProcessMessages() { Update(); }

  // ---- Headless input; positions in the form's client coordinates. Only ssShift,
  // ssCtrl and ssAlt of Keys are read: they are the keyboard state during the event.
  void FeedMouseMove(int X, int Y, TShiftState Keys = {});
  void FeedMouseDown(TMouseButton Button, int X, int Y, TShiftState Keys = {});
  void FeedMouseUp(TMouseButton Button, int X, int Y, TShiftState Keys = {});
  // The pointer has left the form.
  void FeedMouseLeave();
  void FeedKeyDown(win32::WORD Key, TShiftState Keys = {});
  void FeedKeyUp(win32::WORD Key, TShiftState Keys = {});
  void FeedChar(char Key);
  void Elapse(unsigned Milliseconds) { clock_ += Milliseconds; }
  unsigned DoubleClickTime() const { return doubleClickTime_; }
  void SetDoubleClickTime(unsigned Milliseconds) { doubleClickTime_ = Milliseconds; }

  // The cursor shown: that of the capturing control, else of the control under the
  // pointer; crDefault defers to the parent, and the arrow when no one sets one.
  TCursor CurrentCursor() const;
  // The control the pointer is over (the form itself over its background), or null.
  TControl* MouseControl() const { return hover_; }
  TControl* FocusedControl() const { return focus_ ? focus_ : const_cast<TForm*>(this); }
  void SetFocusedControl(TControl* Control) { focus_ = Control; }

  TShiftState KeyboardState() const override { return keys_; }

  TNotifyEvent OnPaint;

  static const TMetaClass& MetaClass();
  TClass ClassType() const override { return &MetaClass(); }

 protected:
  virtual void Paint();
  void RepaintControl(TControl* Control) override;
  void ControlRemoved(TControl* Control) override;
  void BeginDragOf(TControl* Source, bool Immediate, int Threshold) override;
  TControl* DragSource() const override { return drag_.source; }
  void EndDragOf(bool Drop) override;
  win32::HDC GetDeviceContext(TControlCanvas* Canvas, TControl* Control) override;
  void ReleaseDeviceContext(TControlCanvas* Canvas) override;

 private:
  void RebuildSurface();
  void FreeSurface();
  void PaintArea(const TRect& R);
  void PaintControls(int first, const TRect& area);
  void TakeBackDeviceContext();
  void SendMouse(win32::UINT Msg, int X, int Y, TShiftState Keys);
  void TrackPointer(int X, int Y);
  bool DragMouse(win32::UINT Msg, int X, int Y);
  void DragTo(int X, int Y);
  TControl* DragTargetAt(int X, int Y) const;

  AnsiString caption_;
  std::unique_ptr<TControlCanvas> canvas_;
  win32::HBITMAP surface_ = nullptr;   // owned
  win32::HGDIOBJ oldBitmap_ = nullptr;  // what dc_ held before the surface
  win32::HDC dc_ = nullptr;             // owned; the surface is selected into it
  std::uint32_t* bits_ = nullptr;       // owned by surface_
  TControlCanvas* borrower_ = nullptr;  // the canvas holding dc_ on loan, if any
  TRect dirty_;

  TControl* hover_ = nullptr;  // not owned
  TPoint lastPointer_;         // where the last mouse event was
  TControl* focus_ = nullptr;  // not owned
  TShiftState keys_;
  win32::WPARAM buttons_ = 0;
  std::uint64_t clock_ = 0;
  unsigned doubleClickTime_ = 500;
  struct LastPress {
    bool valid = false;
    TMouseButton button = mbLeft;
    int x = 0;
    int y = 0;
    std::uint64_t time = 0;
  } lastPress_;
  struct DragState {
    TControl* source = nullptr;        // not owned
    TDragObject* object = nullptr;     // what OnStartDrag supplied, if anything; not owned
    TControl* target = nullptr;        // the control under the pointer; not owned
    bool active = false;               // past the threshold
    bool accepted = false;             // the target accepts the drop
    int threshold = 0;
    TPoint start;                      // where the drag began
    TPoint pos;                        // the pointer, form coordinates
  } drag_;
};

}  // namespace vcl
