/*
 * Runs a tree of rectangular controls: layout, mouse and key messages, mouse capture, and the
 * colour, font and hint settings children take from their parent. A message enters through Perform
 * and passes WndProc, where a window first offers mouse messages to a child; Dispatch then picks a
 * handler, which calls a virtual method that fires the event. The capture lives only on the top
 * window, which TopWindowOf finds by climbing the parents. Repaint requests climb the same chain,
 * shifted into each parent's coordinates on the way. InsertControl and RemoveControl keep the
 * parent pointer and the child list in step, so parents must change through them.
 */
#include "platform/vcl/controls.h"

#include <algorithm>

#include "platform/vcl/menus.h"

namespace vcl {

namespace {

// Covers 0x0200 to 0x0209. The wheel message, 0x020A, falls outside, so it is not offered to
// children and ends in the window's own DefaultHandler.
bool IsMouseMessage(win32::UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }

TPoint MessagePos(const TMessage& m) { return {LParamX(m.LParam), LParamY(m.LParam)}; }

}  // namespace

// MK_SHIFT | MK_LBUTTON, for example, gives {ssShift, ssLeft}.
TShiftState KeysToShiftState(win32::WPARAM Keys) {
  TShiftState s;
  if (Keys & MK_SHIFT) s << ssShift;
  if (Keys & MK_CONTROL) s << ssCtrl;
  if (Keys & MK_LBUTTON) s << ssLeft;
  if (Keys & MK_RBUTTON) s << ssRight;
  if (Keys & MK_MBUTTON) s << ssMiddle;
  return s;
}

TWinControl* TopWindowOf(const TControl* Control) {
  if (!Control) return nullptr;
  while (Control->Parent()) Control = Control->Parent();
  // A parentless control that is no window fails this cast, so callers must test for null. The
  // const_cast lets const methods such as MouseCapture use the lookup.
  return dynamic_cast<TWinControl*>(const_cast<TControl*>(Control));
}

// ---- TControl ---------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), font_(std::make_unique<TFont>()) {
  font_->OnChange = [this](TObject*) { FontChanged(); };
}

void TControl::FontChanged() {
  // A change made by TakeParentFont must not end ParentFont; any other change does.
  if (!takingParentFont_) parentFont_ = false;
  Invalidate();
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    // Each child that still follows its parent copies the new font, and its own FontChanged
    // carries it one level further down.
    for (TControl* c : w->controls_) c->TakeParentFont();
  }
}

void TControl::TakeParentFont() {
  if (!parentFont_ || !parent_) return;
  // Tells FontChanged that the change comes from the parent; without it the first inherited font
  // would clear parentFont_.
  takingParentFont_ = true;
  font_->Assign(parent_->Font());
  takingParentFont_ = false;
}

void TControl::SetParentFont(bool Value) {
  parentFont_ = Value;
  TakeParentFont();
}

TControl::~TControl() {
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  // Invalidate reads the current bounds, so it runs once before the change for the old area and
  // once after it for the new one.
  Invalidate();
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  Invalidate();
  RequestAlign();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == align_) return;
  align_ = Value;
  // RequestAlign would not do here: it skips alNone, yet a control that has just become alNone
  // must give its space back to its siblings.
  if (parent_ && !parent_->aligning_) parent_->Realign();
}

// Only an aligned control's size or visibility moves its siblings.
void TControl::RequestAlign() {
  if (align_ != alNone && parent_ && !parent_->aligning_) parent_->Realign();
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

void TControl::SetVisible(bool Value) {
  if (Value == visible_) return;
  Invalidate();
  visible_ = Value;
  // A capturing control gets mouse messages without a hit test, so a hidden one would go on
  // receiving them if it kept the capture.
  if (!visible_ && MouseCapture()) SetMouseCapture(false);
  RequestAlign();
}

void TControl::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  enabled_ = Value;
  // ControlAtPos passes over disabled controls but capture bypasses it, so the capture has to go
  // as well.
  if (!enabled_ && MouseCapture()) SetMouseCapture(false);
  Invalidate();
}

void TControl::SetCursor(TCursor Value) { cursor_ = Value; }

void TControl::SetColor(TColor Value) {
  // Cleared before the comparison, so setting even the same colour stops the control following its
  // parent.
  parentColor_ = false;
  if (Value == color_) return;
  color_ = Value;
  Invalidate();
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    for (TControl* c : w->controls_) {
      if (c->parentColor_) {
        c->SetColor(Value);
        // The child's SetColor has just cleared this flag; it is set again because the colour was
        // inherited, not chosen.
        c->parentColor_ = true;
      }
    }
  }
}

void TControl::SetShowHint(bool Value) {
  if (Value == showHint_) return;
  showHint_ = Value;
  parentShowHint_ = false;
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    for (TControl* c : w->controls_) {
      if (c->parentShowHint_) {
        c->SetShowHint(Value);
        c->parentShowHint_ = true;
      }
    }
  }
}

void TControl::SetParentShowHint(bool Value) {
  parentShowHint_ = Value;
  if (Value && parent_) {
    SetShowHint(parent_->ShowHint());
    parentShowHint_ = true;
  }
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == popupMenu_) return;
  // Ends the old menu's registration; the new menu gets one below, so that Notification can clear
  // popupMenu_ when that menu is destroyed.
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = Value;
  if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == popupMenu_) popupMenu_ = nullptr;
}

void TControl::DoContextPopup(int X, int Y) {
  if (!popupMenu_ || !popupMenu_->AutoPopup()) return;
  TPoint origin;
  // Adds up offsets to reach the top window's client coordinates; the top window's own position is
  // left out because it has no parent. A click at (3, 4) on a button at (10, 20) in a panel at
  // (100, 50) pops up at (113, 74).
  for (const TControl* c = this; c && c->Parent(); c = c->Parent()) {
    origin.x += c->Left();
    origin.y += c->Top();
  }
  popupMenu_->SetPopupComponent(this);
  popupMenu_->Popup(origin.x + X, origin.y + Y);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* window = dynamic_cast<TWinControl*>(Value)) SetParent(window);
}

// ---- Dragging -----------------------------------------------------------------------------

void TControl::BeginDrag(bool Immediate, int Threshold) {
  TWinControl* top = TopWindowOf(this);
  // One drag at a time for each top window; a second request is ignored.
  if (!top || top->DragSource()) return;
  // A BeginDrag made from OnMouseDown finds the capture already taken by WMLButtonDown, so it is
  // given up before the drag starts.
  if (MouseCapture()) SetMouseCapture(false);
  top->BeginDragOf(this, Immediate, Threshold < 0 ? 5 : Threshold);
}

void TControl::EndDrag(bool Drop) {
  if (Dragging()) TopWindowOf(this)->EndDragOf(Drop);
}

bool TControl::Dragging() const {
  TWinControl* top = TopWindowOf(this);
  return top && top->DragSource() == this;
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // Accept starts out true when a handler is assigned, so a handler that leaves it alone accepts
  // the drag.
  Accept = static_cast<bool>(OnDragOver);
  if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::SetParentColor(bool Value) {
  // With no parent only the flag is stored; InsertControl applies the colour later.
  parentColor_ = Value;
  if (Value && parent_) {
    SetColor(parent_->Color());
    parentColor_ = true;
  }
}

bool TControl::MouseCapture() const {
  TWinControl* top = TopWindowOf(this);
  return top && top->capture_ == this;
}

void TControl::SetMouseCapture(bool Value) {
  TWinControl* top = TopWindowOf(this);
  if (!top) return;
  if (Value) {
    top->SetCaptureControl(this);
  } else if (top->capture_ == this) {
    top->SetCaptureControl(nullptr);
  }
}

void TControl::Invalidate() {
  if (parent_) parent_->InvalidateRect(BoundsRect());
}

void TControl::Repaint() {
  if (!visible_ || !parent_) return;
  if (style_.Contains(csOpaque)) {
    // An opaque control covers its own area and needs no parent background, so it can skip the
    // invalidate and update round.
    parent_->RepaintControl(this);
  } else {
    Invalidate();
    Update();
  }
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

TShiftState TControl::KeyboardShiftState() const {
  TWinControl* top = TopWindowOf(this);
  return top ? top->KeyboardState() : TShiftState();
}

// Runs synchronously and returns what the handler left in Result, which is 0 if nothing set it.
win32::LRESULT TControl::Perform(win32::UINT Msg, win32::WPARAM WParam, win32::LPARAM LParam) {
  TMessage m{Msg, WParam, LParam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& Message) {
  // An automatic drag starts on the left press; the press goes no further.
  if (dragMode_ == dmAutomatic && !ComponentState().Contains(csDesigning) &&
      (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK)) {
    BeginDrag(true);
    return;
  }
  // Rewritten in place before Dispatch, so for such a control two quick clicks count as two
  // presses and give two Click calls, not a Click and a DblClick.
  if (!style_.Contains(csDoubleClicks)) {
    if (Message.Msg == WM_LBUTTONDBLCLK) Message.Msg = WM_LBUTTONDOWN;
    if (Message.Msg == WM_RBUTTONDBLCLK) Message.Msg = WM_RBUTTONDOWN;
    if (Message.Msg == WM_MBUTTONDBLCLK) Message.Msg = WM_MBUTTONDOWN;
  }
  Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      WMMouseMove(Message);
      break;
    case WM_LBUTTONDOWN:
      WMLButtonDown(Message);
      break;
    case WM_LBUTTONDBLCLK:
      WMLButtonDblClk(Message);
      break;
    case WM_LBUTTONUP:
      WMLButtonUp(Message);
      break;
    case WM_RBUTTONDOWN:
      WMButtonDown(Message, mbRight, false);
      break;
    case WM_RBUTTONDBLCLK:
      WMButtonDown(Message, mbRight, true);
      break;
    case WM_RBUTTONUP:
      WMButtonUp(Message, mbRight);
      break;
    case WM_MBUTTONDOWN:
      WMButtonDown(Message, mbMiddle, false);
      break;
    case WM_MBUTTONDBLCLK:
      WMButtonDown(Message, mbMiddle, true);
      break;
    case WM_MBUTTONUP:
      WMButtonUp(Message, mbMiddle);
      break;
    default:
      DefaultHandler(Message);
      break;
  }
}

void TControl::DoMouseDown(const TMessage& Message, TMouseButton Button, TShiftState Shift) {
  if (style_.Contains(csNoStdEvents)) return;
  TWMMouse m = TWMMouse::From(Message);
  // The message flags supply the buttons, Shift and Ctrl; only Alt is taken from the keyboard
  // state. The Shift argument adds ssDouble for a double click.
  MouseDown(Button, KeysToShiftState(m.Keys) + Shift + (KeyboardShiftState() * TShiftState{ssAlt}), m.XPos, m.YPos);
}

void TControl::DoMouseUp(const TMessage& Message, TMouseButton Button) {
  if (style_.Contains(csNoStdEvents)) return;
  TWMMouse m = TWMMouse::From(Message);
  MouseUp(Button, KeysToShiftState(m.Keys) + (KeyboardShiftState() * TShiftState{ssAlt}), m.XPos, m.YPos);
}

void TControl::WMLButtonDown(TMessage& Message) {
  // Capture and csClicked are set before the event fires, so a handler that calls BeginDrag finds
  // the capture there to release.
  if (style_.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (style_.Contains(csClickEvents)) controlState_ << csClicked;
  DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TMessage& Message) {
  if (style_.Contains(csCaptureMouse)) SetMouseCapture(true);
  // csClicked is not set here, so the release after a double click fires no second Click.
  if (style_.Contains(csClickEvents)) DblClick();
  DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message) {
  // Released before Click runs, so a click handler does not start with the mouse still captured.
  if (style_.Contains(csCaptureMouse)) SetMouseCapture(false);
  if (controlState_.Contains(csClicked)) {
    // Cleared before Click, so messages handled inside it cannot count the same press twice.
    controlState_ >> csClicked;
    // Capture brings the release here even when the pointer has left. On a control 75 wide, a
    // release at x = 80 gives no Click, but MouseUp still follows.
    if (ClientRect().Contains(MessagePos(Message))) Click();
  }
  DoMouseUp(Message, mbLeft);
}

void TControl::WMButtonDown(TMessage& Message, TMouseButton Button, bool Double) {
  DoMouseDown(Message, Button, Double ? TShiftState{ssDouble} : TShiftState{});
}

void TControl::WMButtonUp(TMessage& Message, TMouseButton Button) {
  DoMouseUp(Message, Button);
  if (Button == mbRight) {
    TWMMouse m = TWMMouse::From(Message);
    // The menu comes after OnMouseUp, on the release and not on the press.
    DoContextPopup(m.XPos, m.YPos);
  }
}

void TControl::WMMouseMove(TMessage& Message) {
  if (style_.Contains(csNoStdEvents)) return;
  TWMMouse m = TWMMouse::From(Message);
  MouseMove(KeysToShiftState(m.Keys) + (KeyboardShiftState() * TShiftState{ssAlt}), m.XPos, m.YPos);
}

// Like the other event methods below, this is where the event fires; an override that does not
// call it silences OnMouseDown.
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

// ---- TWinControl --------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  while (!controls_.empty()) RemoveControl(controls_.back());
}

void TWinControl::InsertControl(TControl* AControl) {
  // Also covers a control already in this window: it is taken out first, so it never appears twice
  // and moves to the end of the list.
  if (AControl->parent_) AControl->parent_->RemoveControl(AControl);
  // The end of the list is the top of the stacking order, as ControlAtPos searches from the back.
  controls_.push_back(AControl);
  // Must be set before the inherited settings below, since TakeParentFont does nothing without a
  // parent.
  AControl->parent_ = this;
  if (AControl->parentColor_) {
    AControl->SetColor(Color());
    AControl->parentColor_ = true;
  }
  AControl->TakeParentFont();
  if (AControl->parentShowHint_) {
    AControl->SetShowHint(ShowHint());
    AControl->parentShowHint_ = true;
  }
  if (AControl->align_ != alNone) Realign();
  AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(controls_.begin(), controls_.end(), AControl);
  if (it == controls_.end()) return;
  // Must come before parent_ is cleared, because Invalidate reaches the window through it.
  AControl->Invalidate();
  TWinControl* top = TopWindowOf(this);
  if (top && top->capture_ == AControl) top->SetCaptureControl(nullptr);
  controls_.erase(it);
  AControl->parent_ = nullptr;
  // The top window is told even when the child sat in a nested window, since the capture and the
  // drag are kept there.
  if (top) top->ControlRemoved(AControl);
  // Runs after the erase, so the remaining siblings fill the freed space.
  if (AControl->align_ != alNone) Realign();
}

TControl* TWinControl::ControlAtPos(const TPoint& P, bool AllowDisabled) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible() && (c->Enabled() || AllowDisabled) && c->BoundsRect().Contains(P)) return c;
  }
  return nullptr;
}

// Each placed child shrinks r, and the next kind gets what is left. In a 200 by 100 client area,
// an alTop child 20 high takes (0, 0, 200, 20), an alLeft child 50 wide takes (0, 20, 50, 80), and
// an alClient child gets (50, 20, 150, 80), each as left, top, width, height. Several alClient
// children all get the same rectangle.
void TWinControl::Realign() {
  if (aligning_) return;
  // Placing a child calls its SetBounds, whose RequestAlign would otherwise start this layout
  // again from inside the loop.
  aligning_ = true;
  TRect r = ClientRect();
  auto place = [](TControl* c, int l, int t, int w, int h) { c->SetBounds(l, t, std::max(w, 0), std::max(h, 0)); };
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : controls_) {
      if (c->Align() != kind || !c->Visible()) continue;
      switch (kind) {
        case alTop:
          place(c, r.left, r.top, r.Width(), c->Height());
          // The height is read again after placing because SetBounds is virtual and an override
          // may settle on another size. The limit stops an oversized child from pushing the top
          // edge past the bottom.
          r.top = std::min(r.top + c->Height(), r.bottom);
          break;
        case alBottom:
          place(c, r.left, r.bottom - c->Height(), r.Width(), c->Height());
          r.bottom = std::max(r.bottom - c->Height(), r.top);
          break;
        case alLeft:
          place(c, r.left, r.top, c->Width(), r.Height());
          r.left = std::min(r.left + c->Width(), r.right);
          break;
        case alRight:
          place(c, r.right - c->Width(), r.top, c->Width(), r.Height());
          r.right = std::max(r.right - c->Width(), r.left);
          break;
        case alClient:
          place(c, r.left, r.top, r.Width(), r.Height());
          break;
        case alNone:
          break;
      }
    }
  }
  aligning_ = false;
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Compared before the base call overwrites the size. A plain move needs no layout, as children
  // are placed relative to this window.
  bool resized = AWidth != Width() || AHeight != Height();
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (resized) Realign();
}

TControl* TWinControl::CaptureControl() const {
  TWinControl* top = TopWindowOf(this);
  return top ? top->capture_ : nullptr;
}

// Climbs to the top window; unless an override on the way supplies the keys, the result is an
// empty set.
TShiftState TWinControl::KeyboardState() const { return Parent() ? Parent()->KeyboardState() : TShiftState(); }

void TWinControl::InvalidateRect(const TRect& R) {
  if (Parent()) {
    // A rectangle (0, 0, 10, 10) in a window at (100, 50) becomes (100, 50, 110, 60) in its
    // parent. With no parent the request ends here unless an override takes it.
    Parent()->InvalidateRect(TRect(R.left + Left(), R.top + Top(), R.right + Left(), R.bottom + Top()));
  }
}

void TWinControl::RepaintControl(TControl* Control) {
  Control->Invalidate();
  Update();
}

void TWinControl::SetCaptureControl(TControl* Control) { capture_ = Control; }

// Passes a message down one level; a child that is itself a window repeats the search for its own
// children. Returns false when this window should handle the message itself.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  TControl* target = nullptr;
  if (TControl* cap = CaptureControl()) {
    // The child of this window on the capturing control's parent chain, if any.
    for (TControl* c = cap; c; c = c->Parent()) {
      // The capturing control may sit several levels down, so the message goes to the direct child
      // that leads to it. If this window holds the capture itself, no child matches and it keeps
      // the message.
      if (c->Parent() == this) {
        target = c;
        break;
      }
    }
  } else {
    // Disabled children are not hit, so a press on one goes to whatever enabled sibling lies
    // beneath it, or to this window.
    target = ControlAtPos(MessagePos(Message), false);
  }
  if (!target) return false;
  TPoint p = MessagePos(Message);
  // The point is moved into the child's coordinates: (120, 60) for a child at (100, 50) becomes
  // (20, 10). The child's result becomes the result of the original message.
  Message.Result = target->Perform(Message.Msg, Message.WParam, MousePosToLParam(p.x - target->Left(), p.y - target->Top()));
  return true;
}

void TWinControl::WndProc(TMessage& Message) {
  // Children come first, so a child gets a double click unaltered and its own style decides on it;
  // this window's automatic drag starts only on presses no child took.
  if (IsMouseMessage(Message.Msg) && IsControlMouseMsg(Message)) return;
  TControl::WndProc(Message);
}

void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN: {
      auto key = static_cast<win32::WORD>(Message.WParam);
      // Key messages carry no modifier flags in WParam, so the shift state comes from
      // KeyboardState. They are not offered to child controls.
      KeyDown(key, KeyboardState());
      break;
    }
    case WM_KEYUP: {
      auto key = static_cast<win32::WORD>(Message.WParam);
      KeyUp(key, KeyboardState());
      break;
    }
    case WM_CHAR: {
      char key = static_cast<char>(Message.WParam);
      KeyPress(key);
      break;
    }
    default:
      TControl::Dispatch(Message);
      break;
  }
}

void TWinControl::KeyDown(win32::WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(win32::WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// Key is passed by reference, so an override that calls this method first sees whatever the
// handler changed it to.
void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

}  // namespace vcl
