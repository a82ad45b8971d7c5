// KvDocument: construction, the mode, grid, sheet and view setters, the coordinate
// mapping, message dispatch, the published properties and the palette registration.
#include "controls/kvdocument.h"

#include "controls/kvdocument_detail.h"
#include "platform/vcl/registry.h"

namespace kelvra {

using namespace win32;

KvDocument::KvDocument(vcl::TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(Left(), Top(), 105, 105);
  // The flags are added to the inherited ones. csOpaque tells the VCL that the control covers its
  // whole area, so painting must leave no pixel untouched.
  SetControlStyle(ControlStyle() + vcl::TControlStyle{vcl::csOpaque, vcl::csReplicatable});
}

KvDocument::~KvDocument() = default;

// The mode decides which grid step GridSpace returns, but the position is not snapped again here:
// a PosX of 3 set in run mode stays 3 after switching to a design step of 8.
void KvDocument::SetDesign(bool value) {
  if (value == design_) return;
  design_ = value;
  Refresh();
}

void KvDocument::SetRGridSpace(std::int32_t g) {
  if (g == rGridSpace_) return;
  rGridSpace_ = g;
  // SnapTowardZero divides by the step, so 0 must not reach it. The position is written directly
  // because SetPosX would use the current mode's step, which need not be g. With g = 8, 29 becomes
  // 24 and -29 becomes -24; a negative position is not raised to 0 here.
  if (g != 0) {
    view_.PosX = kvdocument_detail::SnapTowardZero(view_.PosX, g);
    view_.PosY = kvdocument_detail::SnapTowardZero(view_.PosY, g);
  }
  Refresh();
}

// Both steps act on the same view position. Going back to a finer step does not restore what an
// earlier snap cut off.
void KvDocument::SetDGridSpace(std::int32_t g) {
  if (g == dGridSpace_) return;
  dGridSpace_ = g;
  if (g != 0) {
    view_.PosX = kvdocument_detail::SnapTowardZero(view_.PosX, g);
    view_.PosY = kvdocument_detail::SnapTowardZero(view_.PosY, g);
  }
  Refresh();
}

void KvDocument::SetSheet(KvDocSheet* sheet) {
  // Compares pointers only, so after changing the contents of the current sheet the host has to
  // ask for a repaint by other means.
  if (sheet == sheet_) return;
  sheet_ = sheet;
  Refresh();
}

namespace {

// A scroll position on the grid: snapped towards 0 (unsnapped with a step of 0), never
// negative.
std::int32_t ScrollPosition(std::int32_t value, std::int32_t step) {
  std::int32_t snapped = step != 0 ? kvdocument_detail::SnapTowardZero(value, step) : value;
  // Snapping alone can leave a negative multiple: -13 with a step of 8 becomes -8, then 0.
  return snapped < 0 ? 0 : snapped;
}

}  // namespace

void KvDocument::SetPosX(std::int32_t x) {
  // The test uses the value before snapping. With 24 stored and a step of 8, asking for 29 passes
  // it, stores 24 again and still repaints.
  if (x == view_.PosX) return;
  view_.PosX = ScrollPosition(x, GridSpace());
  Refresh();
}

void KvDocument::SetPosY(std::int32_t y) {
  if (y == view_.PosY) return;
  view_.PosY = ScrollPosition(y, GridSpace());
  Refresh();
}

// Skips the snapping and the lower limit of SetPosX and SetPosY, so off-grid and negative
// positions are kept. Both coordinates change under one repaint.
void KvDocument::SetPosition(std::int32_t x, std::int32_t y) {
  view_.PosX = x;
  view_.PosY = y;
  Refresh();
}

void KvDocument::SetZoom(std::int32_t num, std::int32_t den) {
  // Compares the pair, not the ratio: going from 1/1 to 2/2 counts as a change. Neither number may
  // be 0, as den divides when mapping to pixels and num when mapping back.
  if (num == view_.ZoomNum && den == view_.ZoomDen) return;
  view_.ZoomNum = num;
  view_.ZoomDen = den;
  Refresh();
}

// Each edge is mapped by itself, so rectangles that share an edge in the document share it on
// screen. Widths can therefore differ by a pixel: at zoom 1/2 and PosX 0, 3..6 becomes 1..3 but
// 4..7 becomes 2..3.
RECT KvDocument::ChangeRect(RECT r) const {
  return RECT{DocToControlX(view_, r.left), DocToControlY(view_, r.top), DocToControlX(view_, r.right),
              DocToControlY(view_, r.bottom)};
}

// With PosX 8 and zoom 2/1, x = 20 maps to 24. No grid snapping is involved.
POINT KvDocument::ChangePoint(POINT p) const { return POINT{DocToControlX(view_, p.x), DocToControlY(view_, p.y)}; }

void KvDocument::PaintElement(KvDocElement* element) {
  (void)element;
  Refresh();
}

void KvDocument::KeyDown(int key) { (void)key; }

void KvDocument::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case vcl::WM_KEYDOWN:
    case vcl::WM_KEYUP:
    case vcl::WM_CHAR:
      // Swallowed: neither the base class nor the key events see them.
      return;
    default:
      // Key messages outside the three above, such as WM_SYSKEYDOWN, still take this path.
      TGraphicControl::Dispatch(Message);
  }
}

// ---- Published properties and the palette -------------------------------------------------

namespace {

// Turns a plain literal into the 64-bit integer a property value holds; the Boolean default is
// written this way too.
vcl::TPropValue Int(std::int64_t v) { return vcl::TPropValue(v); }

// Gives the metaclass a plain function to create instances with. By VCL convention the Owner frees
// the new component.
vcl::TComponent* CreateKvDocument(vcl::TComponent* Owner) { return new KvDocument(Owner); }

const vcl::TTypeInfo& TypeInfoEditPaintEvent() {
  // A function-local static, so each call returns the same object and the reference stays valid.
  static const vcl::TTypeInfo t{"TEditPaintEvent", vcl::TTypeKind::tkMethod, {}};
  return t;
}

const vcl::TTypeInfo& TypeInfoPaintLayerEvent() {
  static const vcl::TTypeInfo t{"TPaintLayerEvent", vcl::TTypeKind::tkMethod, {}};
  return t;
}

}  // namespace

const vcl::TMetaClass& KvDocument::MetaClass() {
  using vcl::TControl;
  // The grid steps are written through the Store functions, so loading them neither snaps the
  // position nor repaints, while Design goes through its normal setter. The defaults 1, 1 and 8
  // mirror the member initialisers and must change with them, since VCL streaming omits values
  // equal to the default.
  static const vcl::TMetaClass meta(
      "KvDocument", &TGraphicControl::MetaClass(), &CreateKvDocument,
      {vcl::MakeProp("Design", vcl::TypeInfoBoolean(), &KvDocument::Design, &KvDocument::SetDesign, Int(1)),
       vcl::MakeProp("RGridSpace", vcl::TypeInfoInteger(), &KvDocument::RGridSpace, &KvDocument::StoreRGridSpace,
                     Int(1)),
       vcl::MakeProp("DGridSpace", vcl::TypeInfoInteger(), &KvDocument::DGridSpace, &KvDocument::StoreDGridSpace,
                     Int(8)),
       vcl::MakeReadOnlyProp("RealPosX", vcl::TypeInfoDouble(), &KvDocument::RealPosX),
       vcl::MakeReadOnlyProp("RealPosY", vcl::TypeInfoDouble(), &KvDocument::RealPosY),
       vcl::MakeEventProp("OnEditPaint", TypeInfoEditPaintEvent(), &KvDocument::OnEditPaint),
       vcl::MakeEventProp("OnPaintVector", TypeInfoPaintLayerEvent(), &KvDocument::OnPaintVector),
       vcl::MakeEventProp("OnPaintGuideLine", TypeInfoPaintLayerEvent(), &KvDocument::OnPaintGuideLine),
       vcl::MakeEventProp("OnKeyDown", vcl::TypeInfoKeyEvent(), &KvDocument::OnKeyDown),
       vcl::MakeEventProp("OnKeyUp", vcl::TypeInfoKeyEvent(), &KvDocument::OnKeyUp),
       vcl::MakeEventProp("OnKeyPress", vcl::TypeInfoKeyPressEvent(), &KvDocument::OnKeyPress),
       TControl::InheritedProperty("Align"), TControl::InheritedProperty("DragCursor"),
       TControl::InheritedProperty("DragMode"), TControl::InheritedProperty("Enabled"),
       TControl::InheritedProperty("ParentShowHint"), TControl::InheritedProperty("PopupMenu"),
       TControl::InheritedProperty("ShowHint"), TControl::InheritedProperty("Visible"),
       TControl::InheritedProperty("OnClick"), TControl::InheritedProperty("OnDblClick"),
       TControl::InheritedProperty("OnDragDrop"), TControl::InheritedProperty("OnDragOver"),
       TControl::InheritedProperty("OnMouseDown"), TControl::InheritedProperty("OnMouseMove"),
       TControl::InheritedProperty("OnMouseUp"), TControl::InheritedProperty("OnEndDrag"),
       TControl::InheritedProperty("OnStartDrag")});
  return meta;
}

namespace kvdocument {

void Register() { vcl::RegisterComponents("Kelvra", {&KvDocument::MetaClass()}); }

namespace {
// Its initialiser queues Register at load time; the value itself is not used.
const bool registered = vcl::AddRegisterProc(&Register);
}  // namespace

}  // namespace kvdocument

}  // namespace kelvra
