/*
 * Draws a form and its children into a memory bitmap and turns the mouse and key events fed to it
 * into messages for its controls. A size change rebuilds the bitmap, invalidation gathers one
 * dirty rectangle, and Update paints that area from the background up through the children. There
 * is a single device context: a canvas that needs it outside a paint borrows it, and the form
 * takes it back after handlers have run. Mouse input goes first to a pending drag, otherwise to
 * normal dispatch, and then to hover tracking. ControlRemoved must be told of a departing control,
 * since hover, focus and drag hold plain pointers.
 */
#include "platform/vcl/forms.h"

#include <cstdlib>

#include "platform/win32/user.h"

namespace vcl {

namespace {

// Where Control's top-left corner lies on the form's surface.
TPoint SurfaceOrigin(const TControl* Control) {
  TPoint p;
  // Stops at the control without a parent and leaves out its Left and Top, so the form's own
  // position does not count. A button at (10, 20) in a panel at (100, 50) gives (110, 70).
  for (const TControl* c = Control; c && c->Parent(); c = c->Parent()) {
    p.x += c->Left();
    p.y += c->Top();
  }
  return p;
}

// Puts back the device context's state saved on construction, however the scope ends.
class SavedState {
 public:
  explicit SavedState(win32::HDC dc) : dc_(dc) { win32::SaveDC(dc_); }
  // -1 pops the most recent save, whoever made it, so each SaveDC on the shared context needs
  // exactly one matching restore.
  ~SavedState() { win32::RestoreDC(dc_, -1); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  win32::HDC dc_;
};

// Where (X, Y) of the surface lies in Control's coordinates.
TPoint ToControl(const TControl* Control, int X, int Y) {
  TPoint origin = SurfaceOrigin(Control);
  return {X - origin.x, Y - origin.y};
}

win32::WPARAM ButtonFlag(TMouseButton b) {
  return b == mbLeft ? MK_LBUTTON : b == mbRight ? MK_RBUTTON : MK_MBUTTON;
}

win32::UINT DownMessage(TMouseButton b, bool dbl) {
  if (b == mbLeft) return dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
  if (b == mbRight) return dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
  return dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
}

win32::UINT UpMessage(TMouseButton b) {
  return b == mbLeft ? WM_LBUTTONUP : b == mbRight ? WM_RBUTTONUP : WM_MBUTTONUP;
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), canvas_(std::make_unique<TControlCanvas>(this)) {
  // MetaClass() publishes clBtnFace as the default of Color; the two must change together.
  SetColor(clBtnFace);
}

TForm::~TForm() {
  // Both canvases have to let go while dc_ still exists, because ending a borrow restores state on
  // it.
  canvas_->FreeHandle();
  TakeBackDeviceContext();
  FreeSurface();
}

// ---- Surface and painting -------------------------------------------------------------------

void TForm::FreeSurface() {
  if (dc_) {
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first. Each handle is tested separately, which lets RebuildSurface call this with
    // only the bitmap made.
    win32::SelectObject(dc_, oldBitmap_);
    win32::DeleteDC(dc_);
  }
  if (surface_) win32::DeleteObject(surface_);
  dc_ = nullptr;
  surface_ = nullptr;
  oldBitmap_ = nullptr;
  bits_ = nullptr;
}

void TForm::RebuildSurface() {
  TakeBackDeviceContext();
  FreeSurface();
  // A form without area has no surface: dc_ and bits_ stay null, and the painting and pixel
  // functions return early on that.
  if (Width() <= 0 || Height() <= 0) return;
  win32::BITMAPINFO bmi{};
  // The negative height makes the bitmap top-down, so row 0 is the top line, and 32 bits per pixel
  // leave no padding between rows. ScanLine relies on both when it steps by Width() for each row.
  bmi.bmiHeader = {sizeof(win32::BITMAPINFOHEADER), Width(), -Height(), 1, 32, win32::BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  surface_ = win32::CreateDIBSection(nullptr, &bmi, win32::DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!surface_) return;
  dc_ = win32::CreateCompatibleDC(nullptr);
  if (!dc_) {
    FreeSurface();
    return;
  }
  oldBitmap_ = win32::SelectObject(dc_, surface_);
  bits_ = static_cast<std::uint32_t*>(bits);
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  bool resized = AWidth != Width() || AHeight != Height();
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (!resized) return;
  RebuildSurface();
  // The old dirty area could reach past a smaller new surface, so it is dropped before the whole
  // client area is marked. A mere move returns above and keeps the pixels.
  dirty_ = TRect();
  Invalidate();
}

const std::uint32_t* TForm::ScanLine(int Row) const {
  if (!bits_ || Row < 0 || Row >= Height()) return nullptr;
  return bits_ + static_cast<std::size_t>(Row) * static_cast<std::size_t>(Width());
}

TColor TForm::Pixel(int X, int Y) const {
  const std::uint32_t* row = ScanLine(Y);
  if (!row || X < 0 || X >= Width()) return -1;
  std::uint32_t bgrx = row[X];
  // Swaps red and blue, since the bitmap keeps blue in the low byte and TColor keeps red there:
  // 0x00FF8000 becomes 0x000080FF. A real pixel is never negative, so -1 can only mean outside the
  // surface.
  return static_cast<TColor>(((bgrx >> 16) & 0xFF) | (bgrx & 0xFF00) | ((bgrx & 0xFF) << 16));
}

// Keeps one bounding box, not a list: marking (0,0,10,10) and then (90,90,100,100) leaves
// (0,0,100,100) to be painted. Nothing is drawn until Update.
void TForm::InvalidateRect(const TRect& R) { dirty_ = UnionRects(dirty_, IntersectRects(R, ClientRect())); }

void TForm::Invalidate() { InvalidateRect(ClientRect()); }

void TForm::Repaint() {
  Invalidate();
  Update();
}

void TForm::Update() {
  if (dirty_.IsEmpty()) return;
  TRect r = dirty_;
  // Cleared before painting, so that an invalidation made by a paint handler survives for the next
  // Update.
  dirty_ = TRect();
  PaintArea(r);
}

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// Every step below restores what it saved even when a paint raises, and takes back a
// device context a painting control borrowed, so the next paint starts clean.
void TForm::PaintArea(const TRect& R) {
  if (!dc_) return;
  TakeBackDeviceContext();
  struct Cleanup {
    TForm* form;
    ~Cleanup() {
      form->canvas_->SetHandle(nullptr);
      form->TakeBackDeviceContext();
    }
  } cleanup{this};
  SavedState saved(dc_);
  win32::IntersectClipRect(dc_, R.left, R.top, R.right, R.bottom);
  win32::HBRUSH back = win32::CreateSolidBrush(ColorToRGB(Color()));
  win32::FillRect(dc_, &R, back);
  win32::DeleteObject(back);
  {
    // The form's own painting gets a separate save, so pens, clipping or an origin set in OnPaint
    // do not carry over to the children.
    SavedState ownPaint(dc_);
    canvas_->SetHandle(dc_);
    Paint();
    canvas_->SetHandle(nullptr);
  }
  PaintControls(0, R);
}

// Paints direct children from index first upwards, so a later child covers an earlier one. The
// area only selects which children to paint; the clipping to it is set by the caller.
void TForm::PaintControls(int first, const TRect& area) {
  for (int i = first; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible() || IntersectRects(c->BoundsRect(), area).IsEmpty()) continue;
    struct GiveBack {
      TForm* form;
      ~GiveBack() { form->TakeBackDeviceContext(); }
    } giveBack{this};
    SavedState saved(dc_);
    // This call replaces the origin instead of adding to it, which fits because a direct child's
    // Left and Top are already surface coordinates. The clip below is given in the shifted
    // coordinates and can only narrow the caller's clip.
    win32::SetViewportOrgEx(dc_, c->Left(), c->Top(), nullptr);
    win32::IntersectClipRect(dc_, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, reinterpret_cast<win32::WPARAM>(dc_), 0);
  }
}

void TForm::RepaintControl(TControl* Control) {
  if (!dc_ || !Control->Visible()) return;
  TRect area = IntersectRects(Control->BoundsRect(), ClientRect());
  if (area.IsEmpty()) return;
  int index = 0;
  while (index < ControlCount() && Controls(index) != Control) ++index;
  // Only direct children are found; for a control nested deeper nothing is painted.
  if (index == ControlCount()) return;
  TakeBackDeviceContext();
  SavedState saved(dc_);
  win32::IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
  // Goes on past the control itself, so that overlapping controls above it are drawn over it
  // again. The background and the controls below are left as they are.
  PaintControls(index, area);
}

win32::HDC TForm::GetDeviceContext(TControlCanvas* Canvas, TControl* Control) {
  if (!dc_) return nullptr;
  // One canvas holds the context at a time. The earlier borrower has to release it before the
  // SaveDC below, or the two saves would be mixed up.
  if (borrower_ && borrower_ != Canvas) borrower_->FreeHandle();
  TPoint origin = SurfaceOrigin(Control);
  win32::SaveDC(dc_);
  win32::SetViewportOrgEx(dc_, origin.x, origin.y, nullptr);
  win32::IntersectClipRect(dc_, 0, 0, Control->Width(), Control->Height());
  borrower_ = Canvas;
  return dc_;
}

void TForm::ReleaseDeviceContext(TControlCanvas* Canvas) {
  // A canvas that has already lost the context may still release it; restoring then would pop a
  // save that belongs to another.
  if (Canvas != borrower_) return;
  borrower_ = nullptr;
  win32::RestoreDC(dc_, -1);
}

void TForm::TakeBackDeviceContext() {
  if (borrower_) borrower_->FreeHandle();
}

void TForm::ControlRemoved(TControl* Control) {
  if (hover_ == Control) hover_ = nullptr;
  if (focus_ == Control) focus_ = nullptr;
  if (drag_.source == Control) drag_ = DragState();  // a source that goes ends its drag unseen
  // The drag goes on without a target, so the next DragTo sends no leave call to the removed
  // control.
  if (drag_.target == Control) {
    drag_.target = nullptr;
    drag_.accepted = false;
  }
}

// ---- Dragging -------------------------------------------------------------------------------

void TForm::BeginDragOf(TControl* Source, bool Immediate, int Threshold) {
  drag_ = DragState();
  drag_.source = Source;
  drag_.threshold = Threshold;
  drag_.start = drag_.pos = lastPointer_;
  TDragObject* object = nullptr;
  Source->DoStartDrag(object);
  // DoStartDrag runs a handler that may cancel the drag or remove the source, and both reset
  // drag_. The object is stored only if this drag is still the current one.
  if (drag_.source != Source) return;  // the handler ended the drag
  drag_.object = object;
  if (Immediate) {
    drag_.active = true;
    DragTo(drag_.pos.x, drag_.pos.y);
  }
}

// The deepest visible, enabled control under the point (the form over its background).
TControl* TForm::DragTargetAt(int X, int Y) const {
  // Null means outside the form; inside, the search ends at least at the form itself. Each step
  // down turns the point into the coordinates of the child just entered.
  if (!ClientRect().Contains(Point(X, Y))) return nullptr;
  const TWinControl* window = this;
  TPoint p = Point(X, Y);
  for (;;) {
    TControl* c = window->ControlAtPos(p, false);
    if (!c) return const_cast<TWinControl*>(window);
    p = Point(p.x - c->Left(), p.y - c->Top());
    auto* inner = dynamic_cast<TWinControl*>(c);
    if (!inner) return c;
    window = inner;
  }
}

void TForm::DragTo(int X, int Y) {
  drag_.pos = Point(X, Y);
  if (!drag_.active) {
    // The drag starts once either axis reaches the threshold. With 5 and a start at (10, 10), a
    // move to (14, 14) still waits, while (15, 10) starts it.
    if (std::abs(X - drag_.start.x) < drag_.threshold && std::abs(Y - drag_.start.y) < drag_.threshold) return;
    drag_.active = true;
  }
  TObject* source = drag_.object ? static_cast<TObject*>(drag_.object) : drag_.source;
  TControl* target = DragTargetAt(X, Y);
  if (target != drag_.target && drag_.target) {
    TPoint p = ToControl(drag_.target, X, Y);
    bool ignored = false;
    drag_.target->DragOver(source, p.x, p.y, dsDragLeave, ignored);
  }
  // Worked out before drag_.target is replaced; the old target has had its leave call by then.
  // Acceptance is reset on each move, so a target has to accept again every time.
  TDragState state = target == drag_.target ? dsDragMove : dsDragEnter;
  drag_.target = target;
  drag_.accepted = false;
  if (target) {
    TPoint p = ToControl(target, X, Y);
    target->DragOver(source, p.x, p.y, state, drag_.accepted);
  }
}

void TForm::EndDragOf(bool Drop) {
  DragState d = drag_;
  // Cleared before any handler runs, so code called from here sees no drag in progress. The rest
  // works on the copy.
  drag_ = DragState();
  if (!d.source) return;
  TObject* source = d.object ? static_cast<TObject*>(d.object) : d.source;
  // A drop needs an active drag and an accepting target. Otherwise DoEndDrag gets a null target
  // and a default point, and a target still under the pointer gets a leave call instead of a drop.
  TControl* target = Drop && d.active && d.accepted ? d.target : nullptr;
  TPoint p = target ? ToControl(target, d.pos.x, d.pos.y) : TPoint();
  if (!target && d.target && d.active) {
    TPoint q = ToControl(d.target, d.pos.x, d.pos.y);
    bool ignored = false;
    d.target->DragOver(source, q.x, q.y, dsDragLeave, ignored);
  }
  if (target) target->DragDrop(source, p.x, p.y);
  d.source->DoEndDrag(target, p.x, p.y);
  TakeBackDeviceContext();
}

// During a drag: moves go to the drag, the left release drops, a right press cancels.
bool TForm::DragMouse(win32::UINT Msg, int X, int Y) {
  // A pending drag takes over the mouse even before the threshold is reached, so controls get no
  // mouse messages until it ends.
  if (!drag_.source) return false;
  switch (Msg) {
    case WM_MOUSEMOVE:
      DragTo(X, Y);
      break;
    case WM_LBUTTONUP:
      // Moves the drag to the release point first, so that the target and its acceptance are those
      // of the drop position.
      DragTo(X, Y);
      EndDragOf(true);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      EndDragOf(false);
      break;
    default:
      break;
  }
  TakeBackDeviceContext();
  return true;
}

// ---- Input ------------------------------------------------------------------------------------

void TForm::SendMouse(win32::UINT Msg, int X, int Y, TShiftState Keys) {
  keys_ = Keys * TShiftState{ssShift, ssCtrl, ssAlt};
  win32::WPARAM wp = buttons_;
  if (keys_.Contains(ssShift)) wp |= MK_SHIFT;
  if (keys_.Contains(ssCtrl)) wp |= MK_CONTROL;
  // Set before dispatch, because a handler may begin a drag and BeginDragOf takes its starting
  // point from here.
  lastPointer_ = Point(X, Y);
  if (!DragMouse(Msg, X, Y)) {
    Perform(Msg, wp, MousePosToLParam(X, Y));
    TakeBackDeviceContext();
  }
  TrackPointer(X, Y);
}

void TForm::TrackPointer(int X, int Y) {
  TControl* now = nullptr;
  if (ClientRect().Contains(Point(X, Y))) {
    now = ControlAtPos(Point(X, Y), true);
    if (!now) now = this;
  }
  if (now == hover_) return;
  TControl* old = hover_;
  // Updated before the messages go out, so a handler that feeds more input compares against the
  // new control.
  hover_ = now;
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  if (now) now->Perform(CM_MOUSEENTER, 0, 0);
  TakeBackDeviceContext();
}

void TForm::FeedMouseMove(int X, int Y, TShiftState Keys) { SendMouse(WM_MOUSEMOVE, X, Y, Keys); }

void TForm::FeedMouseDown(TMouseButton Button, int X, int Y, TShiftState Keys) {
  bool dbl = lastPress_.valid && lastPress_.button == Button && clock_ - lastPress_.time <= doubleClickTime_ &&
             std::abs(X - lastPress_.x) <= 2 && std::abs(Y - lastPress_.y) <= 2;
  // A double click uses up the remembered press, so four quick presses on one spot give down,
  // double, down, double.
  if (dbl) {
    lastPress_.valid = false;
  } else {
    lastPress_ = {true, Button, X, Y, clock_};
  }
  // The button state changes before the message is sent: a press reports its own button as held,
  // and a release does not.
  buttons_ |= ButtonFlag(Button);
  SendMouse(DownMessage(Button, dbl), X, Y, Keys);
}

void TForm::FeedMouseUp(TMouseButton Button, int X, int Y, TShiftState Keys) {
  buttons_ &= ~ButtonFlag(Button);
  SendMouse(UpMessage(Button), X, Y, Keys);
}

void TForm::FeedMouseLeave() {
  if (!hover_) return;
  TControl* old = hover_;
  hover_ = nullptr;
  old->Perform(CM_MOUSELEAVE, 0, 0);
  TakeBackDeviceContext();
}

void TForm::FeedKeyDown(win32::WORD Key, TShiftState Keys) {
  keys_ = Keys * TShiftState{ssShift, ssCtrl, ssAlt};
  // Escape cancels the drag, and the focused control gets no key-down message for it.
  if (drag_.source && Key == VK_ESCAPE) {
    EndDragOf(false);
    return;
  }
  FocusedControl()->Perform(WM_KEYDOWN, Key, 0);
  TakeBackDeviceContext();
}

void TForm::FeedKeyUp(win32::WORD Key, TShiftState Keys) {
  keys_ = Keys * TShiftState{ssShift, ssCtrl, ssAlt};
  FocusedControl()->Perform(WM_KEYUP, Key, 0);
  TakeBackDeviceContext();
}

void TForm::FeedChar(char Key) {
  // Without the cast a character above 127 could be sign-extended where char is signed; 0xE9 has
  // to arrive as 233.
  FocusedControl()->Perform(WM_CHAR, static_cast<unsigned char>(Key), 0);
  TakeBackDeviceContext();
}

TCursor TForm::CurrentCursor() const {
  // A drag still below its threshold is not active and leaves the normal cursor in place.
  if (drag_.active) return drag_.accepted ? drag_.source->DragCursor() : crNoDrop;
  const TControl* c = CaptureControl();
  if (!c) c = hover_;
  while (c && c->Cursor() == crDefault) c = c->Parent();
  return c ? c->Cursor() : crArrow;
}

// ---- Published properties -------------------------------------------------------------------

const TMetaClass& TForm::MetaClass() {
  static const TMetaClass meta = [] {
    // Color and Font are declared anew instead of being taken from the pool: the pool's Color
    // defaults to clWindow, and both of its entries depend on a parent flag through Stored.
    TPropInfo color = MakeProp("Color", TypeInfoColor(), &TControl::Color, &TControl::SetColor,
                               TPropValue(std::int64_t{clBtnFace}));
    // The form has no frame: its client area is the whole of it. A form text may give the
    // size either way; Width and Height carry it when written.
    TPropInfo clientWidth = MakeProp("ClientWidth", TypeInfoInteger(), &TControl::ClientWidth, &TControl::SetWidth,
                                     std::nullopt);
    TPropInfo clientHeight = MakeProp("ClientHeight", TypeInfoInteger(), &TControl::ClientHeight,
                                      &TControl::SetHeight, std::nullopt);
    clientWidth.Stored = clientHeight.Stored = [](const TPersistent&) { return false; };
    return TMetaClass("TForm", &TWinControl::MetaClass(), [](TComponent* o) -> TComponent* { return new TForm(o); },
                      {MakeProp("Caption", TypeInfoString(), &TForm::Caption, &TForm::SetCaption, std::nullopt),
                       std::move(color), MakeObjectProp("Font", TFont::TypeInfo(), &TControl::Font),
                       std::move(clientWidth), std::move(clientHeight),
                       TControl::InheritedProperty("PopupMenu"), TControl::InheritedProperty("OnClick"),
                       TControl::InheritedProperty("OnDblClick"), TControl::InheritedProperty("OnMouseDown"),
                       TControl::InheritedProperty("OnMouseMove"), TControl::InheritedProperty("OnMouseUp"),
                       MakeEventProp("OnKeyDown", TypeInfoKeyEvent(), &TWinControl::OnKeyDown),
                       MakeEventProp("OnKeyUp", TypeInfoKeyEvent(), &TWinControl::OnKeyUp),
                       MakeEventProp("OnKeyPress", TypeInfoKeyPressEvent(), &TWinControl::OnKeyPress),
                       MakeEventProp("OnPaint", TypeInfoNotifyEvent(), &TForm::OnPaint)});
  }();
  return meta;
}

}  // namespace vcl
