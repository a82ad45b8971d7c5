// VeZedor2A: construction, the property setters, the published-property table and the
// palette registration. Painting and the markers are in vezedor2a_paint.cpp.
#include "controls/vezedor2a.h"

#include "platform/vcl/registry.h"

namespace kelvra {

namespace {

// The table is built on the first call, so it does not depend on the order in which files
// initialise their statics, and the returned reference stays valid afterwards.
const vcl::TTypeInfo& TypeInfoUnit() {
  static const vcl::TTypeInfo t{"TUnit", vcl::TTypeKind::tkEnumeration, {{uDot, "uDot"}, {uInch, "uInch"}, {uCm, "uCm"}}};
  return t;
}

const vcl::TTypeInfo& TypeInfoCoordinateSystem() {
  static const vcl::TTypeInfo t{"TCoordinateSystem",
                                vcl::TTypeKind::tkEnumeration,
                                {{csTopLeft, "csTopLeft"}, {csBottomLeft, "csBottomLeft"}, {csBottomRight, "csBottomRight"}}};
  return t;
}

// Wraps the defaults in the property table, enumerators and booleans included: Degree's true is
// passed as 1.
vcl::TPropValue Int(std::int64_t v) { return vcl::TPropValue(v); }

}  // namespace

// Only the size is set here; the other starting values come from the member initialisers in the
// class.
VeZedor2A::VeZedor2A(vcl::TComponent* AOwner) : TGraphicControl(AOwner) {
  SetHeight(200);
  SetWidth(200);
}

VeZedor2A::~VeZedor2A() = default;

// The flag is cleared because the repaint wipes the inverted lines. Were it still set, the next
// PositionBar would invert the old position again and leave a stray line there.
void VeZedor2A::Changed() {
  FBarShown = false;
  Invalidate();
}

// The early return keeps the markers on screen when a host sets the same value repeatedly. The
// number is stored without a range check, so 0 or a negative resolution is kept as given.
void VeZedor2A::SetDPI(std::int32_t Value) {
  if (Value == FDPI) return;
  FDPI = Value;
  Changed();
}

void VeZedor2A::SetCoordinateSystem(TCoordinateSystem Value) {
  if (Value == FCoordinateSystem) return;
  FCoordinateSystem = Value;
  Changed();
}

void VeZedor2A::SetStartX(std::int32_t Value) {
  if (Value == FStartX) return;
  FStartX = Value;
  Changed();
}

void VeZedor2A::SetStartY(std::int32_t Value) {
  if (Value == FStartY) return;
  FStartY = Value;
  Changed();
}

void VeZedor2A::SetThick(std::int32_t Value) {
  if (Value == FThick) return;
  FThick = Value;
  Changed();
}

void VeZedor2A::SetUnit(TUnit Value) {
  if (Value == FAUnit) return;
  FAUnit = Value;
  Changed();
}

// An exact comparison: a NaN never equals the stored value, so setting one always
// repaints.
void VeZedor2A::SetZoom(double Value) {
  // Nearly equal values count as a change: 0.1 + 0.2 against a stored 0.3 repaints.
  if (Value == FZoom) return;
  FZoom = Value;
  Changed();
}

void VeZedor2A::SetDegree(bool Value) {
  if (Value == FDegree) return;
  FDegree = Value;
  Changed();
}

const vcl::TMetaClass& VeZedor2A::MetaClass() {
  using vcl::MakeProp;
  using vcl::TControl;
  // Built once, on the first call. It joins the class name, the parent's description, a factory
  // that passes the owner on, and the published properties. The defaults given here (uDot,
  // csTopLeft, 160, 1 and 24) repeat the member initialisers, so a change to one needs the same
  // change in the other. StartX, StartY and Zoom are not in this list, and a host sets them in
  // code.
  static const vcl::TMetaClass meta(
      "VeZedor2A", &TGraphicControl::MetaClass(),
      [](vcl::TComponent* Owner) -> vcl::TComponent* { return new VeZedor2A(Owner); },
      {TControl::InheritedProperty("Align"),
       MakeProp("AUnit", TypeInfoUnit(), &VeZedor2A::AUnit, &VeZedor2A::SetUnit, Int(uDot)),
       TControl::InheritedProperty("Color"),
       MakeProp("CoordinateSystem", TypeInfoCoordinateSystem(), &VeZedor2A::CoordinateSystem,
                &VeZedor2A::SetCoordinateSystem, Int(csTopLeft)),
       MakeProp("DPI", vcl::TypeInfoInteger(), &VeZedor2A::DPI, &VeZedor2A::SetDPI, Int(160)),
       MakeProp("Degree", vcl::TypeInfoBoolean(), &VeZedor2A::Degree, &VeZedor2A::SetDegree, Int(1)),
       TControl::InheritedProperty("Enabled"),
       TControl::InheritedProperty("Font"),
       TControl::InheritedProperty("ParentColor"),
       TControl::InheritedProperty("ParentFont"),
       TControl::InheritedProperty("ParentShowHint"),
       TControl::InheritedProperty("ShowHint"),
       MakeProp("Thick", vcl::TypeInfoInteger(), &VeZedor2A::Thick, &VeZedor2A::SetThick, Int(24)),
       TControl::InheritedProperty("Visible"),
       TControl::InheritedProperty("PopupMenu"),
       TControl::InheritedProperty("OnClick"),
       TControl::InheritedProperty("OnDblClick"),
       TControl::InheritedProperty("OnDragDrop"),
       TControl::InheritedProperty("OnDragOver"),
       TControl::InheritedProperty("OnEndDrag"),
       TControl::InheritedProperty("OnMouseDown"),
       TControl::InheritedProperty("OnMouseMove"),
       TControl::InheritedProperty("OnMouseUp")});
  return meta;
}

namespace vezedor2a {

void Register() { vcl::RegisterComponents("Kelvra", {&VeZedor2A::MetaClass()}); }

namespace {
// The constant exists for its initialiser, which hands over the address of Register without
// calling it.
const bool registered = vcl::AddRegisterProc(&Register);
}  // namespace

}  // namespace vezedor2a

}  // namespace kelvra
