#pragma once
// TControl: a rectangle on a parent window with bounds, alignment, visibility, a cursor,
// a style, mouse events and message dispatch. Mouse messages arrive through Perform with
// the position packed in LParam (control coordinates); the default handling turns them
// into the virtual MouseDown/MouseMove/MouseUp/Click/DblClick calls, which fire the
// events. TWinControl is a control that holds child controls and routes mouse messages
// to the child under the point (or to the capturing child).
#include <functional>
#include <memory>
#include <vector>

#include "kelvraexport.h"
#include "platform/vcl/color.h"
#include "platform/vcl/component.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/font.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/sets.h"
#include "platform/vcl/types.h"

namespace vcl {

class TWinControl;
class TControlCanvas;
class TPopupMenu;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateElement>;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// What a drag carries. A drag of a control carries the control itself unless
// OnStartDrag supplies an object of its own; targets receive it as Source.
class KELVRA_API TDragObject : public TObject {};

enum TControlStyleElement {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
};
using TControlStyle = Set<TControlStyleElement>;

enum TControlStateElement { csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded };
using TControlState = Set<TControlStateElement>;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, win32::WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// The type entries of the control events and of PopupMenu, for published tables.
KELVRA_API const TTypeInfo& TypeInfoMouseEvent();
KELVRA_API const TTypeInfo& TypeInfoMouseMoveEvent();
KELVRA_API const TTypeInfo& TypeInfoKeyEvent();
KELVRA_API const TTypeInfo& TypeInfoKeyPressEvent();
KELVRA_API const TTypeInfo& TypeInfoDragOverEvent();
KELVRA_API const TTypeInfo& TypeInfoDragDropEvent();
KELVRA_API const TTypeInfo& TypeInfoStartDragEvent();
KELVRA_API const TTypeInfo& TypeInfoEndDragEvent();
KELVRA_API const TTypeInfo& TypeInfoPopupMenu();

// The shift state of a mouse message's key flags (buttons, Shift, Ctrl); Alt is not in
// the flags and comes from the keyboard state of the parent window.
KELVRA_API TShiftState KeysToShiftState(win32::WPARAM Keys);

class KELVRA_API TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // ---- Placement ----
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int Value) { SetBounds(Value, top_, width_, height_); }
  void SetTop(int Value) { SetBounds(left_, Value, width_, height_); }
  void SetWidth(int Value) { SetBounds(left_, top_, Value, height_); }
  void SetHeight(int Value) { SetBounds(left_, top_, width_, Value); }
  // Moves and sizes the control; repaints the area it left and the area it takes.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.left, R.top, R.Width(), R.Height()); }
  TRect ClientRect() const { return Rect(0, 0, width_, height_); }
  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }
  TAlign Align() const { return align_; }
  void SetAlign(TAlign Value);

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* AParent);

  // ---- State ----
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor Value);
  TControlStyle ControlStyle() const { return style_; }
  void SetControlStyle(TControlStyle Value) { style_ = Value; }
  TControlState ControlState() const { return controlState_; }
  // The colour. A control that keeps its own may override both; the parent's colour
  // (while ParentColor) and the published Color reach the override. TControl::SetColor
  // ends ParentColor, stores, repaints and passes the colour on to children that follow
  // their parent.
  virtual TColor Color() const { return color_; }
  virtual void SetColor(TColor Value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool Value);
  // The control's font; a change repaints the control and ends ParentFont.
  TFont* Font() const { return font_.get(); }
  void SetFont(const TFont* Value) { font_->Assign(Value); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool Value);

  // Hints are stored for hosts; this layer shows no hint windows. Setting ShowHint ends
  // ParentShowHint; while ParentShowHint, ShowHint follows the parent's.
  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& Value) { hint_ = Value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool Value);

  // The menu a right click shows (through the host's popup hook, see menus.h); not owned,
  // forgotten when the menu goes.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* Value);

  // ---- Dragging ----
  // With dmAutomatic a left press starts a drag (instead of the usual press handling);
  // with dmManual the host calls BeginDrag, usually from OnMouseDown. A drag started with
  // Immediate false begins once the pointer has moved Threshold pixels (5 when
  // negative). During a drag the top window sends no mouse messages to controls: the
  // control under the pointer gets DragOver, the release drops on it when it accepted,
  // and the source gets EndDrag; Escape or a right press cancels. The cursor is
  // DragCursor over a target that accepts, crNoDrop elsewhere.
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor Value) { dragCursor_ = Value; }
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode Value) { dragMode_ = Value; }
  void BeginDrag(bool Immediate, int Threshold = -1);
  // Ends this control's drag: a drop on the target under the pointer, or a cancel.
  void EndDrag(bool Drop);
  bool Dragging() const;
  // Called on a drag target; the default accepts when OnDragOver is assigned and lets
  // it decide.
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  virtual void DragDrop(TObject* Source, int X, int Y);

  // Whether this control receives every mouse message of its window, wherever the
  // pointer is. The default handling takes it on a left press (csCaptureMouse) and gives
  // it back on the release.
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  // ---- Painting ----
  // Marks the control's area to be painted when its window next updates.
  virtual void Invalidate();
  // Paints the control now: an opaque control paints itself (and the controls above it)
  // straight away; any other invalidates and updates the window.
  virtual void Repaint();
  void Refresh() { Repaint(); }
  // Paints whatever of the window is marked for painting, now.
  virtual void Update();

  // ---- Messages ----
  win32::LRESULT Perform(win32::UINT Msg, win32::WPARAM WParam, win32::LPARAM LParam);
  // Sends the message to its handler; messages without one go to DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message) { (void)Message; }

  static const TMetaClass& MetaClass();
  TClass ClassType() const override { return &MetaClass(); }
  // The properties a descendant may republish (Align, Visible, ...), beyond the ones every
  // control publishes (Left, Top, Width, Height, Cursor, Hint).
  static const TPropInfo& InheritedProperty(std::string_view Name);

  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // ---- Events ----
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A drag of this control begins: fires OnStartDrag, which may supply a drag object.
  virtual void DoStartDrag(TDragObject*& DragObject);
  // The drag has ended on Target (null when cancelled or dropped where nobody accepted),
  // at (X, Y) in the target's coordinates.
  virtual void DoEndDrag(TObject* Target, int X, int Y);
  // A right click on a control with a PopupMenu whose AutoPopup is set shows it at the
  // release point.
  virtual void DoContextPopup(int X, int Y);
  // The first step of every message: a double click becomes a plain press for a control
  // without csDoubleClicks; then Dispatch.
  virtual void WndProc(TMessage& Message);

  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Click();
  virtual void DblClick();

  // The keyboard's Shift, Ctrl and Alt state as the window last saw it.
  TShiftState KeyboardShiftState() const;

 private:
  friend class TWinControl;
  friend class TForm;  // runs drags: starts and ends them on the source

  void DoMouseDown(const TMessage& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(const TMessage& Message, TMouseButton Button);
  void WMLButtonDown(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMButtonDown(TMessage& Message, TMouseButton Button, bool Double);
  void WMButtonUp(TMessage& Message, TMouseButton Button);
  void WMMouseMove(TMessage& Message);
  void RequestAlign();
  void FontChanged();
  void TakeParentFont();

  TWinControl* parent_ = nullptr;  // not owned
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  TCursor cursor_ = crDefault;
  TControlStyle style_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState controlState_;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool takingParentFont_ = false;
  TCursor dragCursor_ = crDrag;
  TDragMode dragMode_ = dmManual;
  AnsiString hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TPopupMenu* popupMenu_ = nullptr;  // not owned
};

class KELVRA_API TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  // Child controls are not freed here (their owner frees them); they lose their parent.
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int Index) const { return controls_.at(static_cast<std::size_t>(Index)); }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // The topmost visible child under P (client coordinates); disabled children count only
  // with AllowDisabled. Null when none.
  TControl* ControlAtPos(const TPoint& P, bool AllowDisabled) const;
  // Lays out the aligned children: alTop, alBottom, alLeft, alRight, then alClient, each
  // kind in list order, taking space from the client area's edges.
  void Realign();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // The child that holds the mouse capture within this window, or null.
  TControl* CaptureControl() const;
  // The keyboard modifier state of this window (the form keeps it).
  virtual TShiftState KeyboardState() const;

  // Marks R (client coordinates) to be painted at the next Update.
  virtual void InvalidateRect(const TRect& R);

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  static const TMetaClass& MetaClass();
  TClass ClassType() const override { return &MetaClass(); }

 protected:
  // Mouse messages for a child (the capturing one, else the one under the point) are
  // passed on to it in its own coordinates; the rest are handled as for any control.
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

  virtual void KeyDown(win32::WORD& Key, TShiftState Shift);
  virtual void KeyUp(win32::WORD& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);

  // Paints Control and, over it, the later children whose bounds meet it; only an opaque
  // control can do without its parent's background. The base has no surface and does
  // nothing; the form paints.
  virtual void RepaintControl(TControl* Control);

  // Which child captures the mouse (kept by the top window).
  virtual void SetCaptureControl(TControl* Control);
  // Lends Canvas the window's device context, moved to Control's origin and clipped to
  // its bounds, until ReleaseDeviceContext. A window without a surface lends nothing.
  virtual win32::HDC GetDeviceContext(TControlCanvas* Canvas, TControl* Control) {
    (void)Canvas;
    (void)Control;
    return nullptr;
  }
  virtual void ReleaseDeviceContext(TControlCanvas* Canvas) { (void)Canvas; }
  // Called when a child leaves this window: the window forgets any pointer to it.
  virtual void ControlRemoved(TControl* Control) { (void)Control; }
  // The drag of Source (kept by the top window, which runs it): begin, the control being
  // dragged, end. A window that runs no input does nothing.
  virtual void BeginDragOf(TControl* Source, bool Immediate, int Threshold) {
    (void)Source;
    (void)Immediate;
    (void)Threshold;
  }
  virtual TControl* DragSource() const { return nullptr; }
  virtual void EndDragOf(bool Drop) { (void)Drop; }

 private:
  friend class TControl;
  friend class TControlCanvas;
  bool IsControlMouseMsg(TMessage& Message);

  std::vector<TControl*> controls_;  // not owned
  TControl* capture_ = nullptr;       // not owned; set only on the top window
  bool aligning_ = false;
};

// The window at the top of Control's parent chain (Control itself when it is one), or
// null for a control that has no parent and is not a window.
KELVRA_API TWinControl* TopWindowOf(const TControl* Control);

}  // namespace vcl
