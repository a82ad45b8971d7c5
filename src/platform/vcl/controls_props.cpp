// The published-property tables of TControl and TWinControl, and the pool of inherited
// properties that descendants republish.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/controls.h"
#include "platform/vcl/menus.h"

namespace vcl {

namespace {

// The table is built on the first call, so a property table in another file can use it during its
// own static initialization without depending on the order in which files are initialized. The
// other TypeInfo functions here work the same way.
const TTypeInfo& TypeInfoAlign() {
  static const TTypeInfo t{"TAlign",
                           TTypeKind::tkEnumeration,
                           {{alNone, "alNone"},
                            {alTop, "alTop"},
                            {alBottom, "alBottom"},
                            {alLeft, "alLeft"},
                            {alRight, "alRight"},
                            {alClient, "alClient"}}};
  return t;
}

const TTypeInfo& TypeInfoDragMode() {
  static const TTypeInfo t{"TDragMode", TTypeKind::tkEnumeration, {{dmManual, "dmManual"}, {dmAutomatic, "dmAutomatic"}}};
  return t;
}

TPropValue Int(std::int64_t v) { return TPropValue(v); }


// An entry here publishes nothing by itself: TControl::MetaClass() does not list the pool, and a
// descendant gets an entry by copying it from InheritedProperty into its own table, as TForm does
// with PopupMenu and OnClick.
std::vector<TPropInfo> BuildInheritedPool() {
  std::vector<TPropInfo> pool;
  pool.push_back(MakeProp("Align", TypeInfoAlign(), &TControl::Align, &TControl::SetAlign, Int(alNone)));
  pool.push_back(MakeProp("Visible", TypeInfoBoolean(), &TControl::Visible, &TControl::SetVisible, Int(1)));
  pool.push_back(MakeProp("Enabled", TypeInfoBoolean(), &TControl::Enabled, &TControl::SetEnabled, Int(1)));
  TPropInfo color = MakeProp("Color", TypeInfoColor(), &TControl::Color, &TControl::SetColor, Int(clWindow));
  // While ParentColor is on, the colour comes from the parent and Stored answers false; once it is
  // off, Stored answers true. Font and ShowHint follow the same rule with their own parent flags.
  // The cast is to a reference, so an object that is not a TControl raises std::bad_cast instead
  // of giving an answer.
  color.Stored = [](const TPersistent& o) { return !dynamic_cast<const TControl&>(o).ParentColor(); };
  pool.push_back(std::move(color));
  pool.push_back(MakeProp("ParentColor", TypeInfoBoolean(), &TControl::ParentColor, &TControl::SetParentColor, Int(1)));
  TPropInfo font = MakeObjectProp("Font", TFont::TypeInfo(), &TControl::Font);
  font.Stored = [](const TPersistent& o) { return !dynamic_cast<const TControl&>(o).ParentFont(); };
  pool.push_back(std::move(font));
  pool.push_back(MakeProp("ParentFont", TypeInfoBoolean(), &TControl::ParentFont, &TControl::SetParentFont, Int(1)));
  pool.push_back(MakeProp("DragCursor", TypeInfoCursor(), &TControl::DragCursor, &TControl::SetDragCursor, Int(crDrag)));
  pool.push_back(MakeProp("DragMode", TypeInfoDragMode(), &TControl::DragMode, &TControl::SetDragMode, Int(dmManual)));
  // ShowHint gets no default, unlike the other boolean entries of the pool, which all pass 1. Its
  // Stored predicate is what tells an inherited value from an explicit one.
  TPropInfo showHint = MakeProp("ShowHint", TypeInfoBoolean(), &TControl::ShowHint, &TControl::SetShowHint, std::nullopt);
  showHint.Stored = [](const TPersistent& o) { return !dynamic_cast<const TControl&>(o).ParentShowHint(); };
  pool.push_back(std::move(showHint));
  pool.push_back(
      MakeProp("ParentShowHint", TypeInfoBoolean(), &TControl::ParentShowHint, &TControl::SetParentShowHint, Int(1)));
  pool.push_back(MakeComponentProp("PopupMenu", TypeInfoPopupMenu(), &TControl::PopupMenu, &TControl::SetPopupMenu));
  // Events pass a single member pointer, with no getter and setter pair and no default.
  // OnMouseDown and OnMouseUp share one type because their handlers have the same signature.
  pool.push_back(MakeEventProp("OnClick", TypeInfoNotifyEvent(), &TControl::OnClick));
  pool.push_back(MakeEventProp("OnDblClick", TypeInfoNotifyEvent(), &TControl::OnDblClick));
  pool.push_back(MakeEventProp("OnMouseDown", TypeInfoMouseEvent(), &TControl::OnMouseDown));
  pool.push_back(MakeEventProp("OnMouseMove", TypeInfoMouseMoveEvent(), &TControl::OnMouseMove));
  pool.push_back(MakeEventProp("OnMouseUp", TypeInfoMouseEvent(), &TControl::OnMouseUp));
  pool.push_back(MakeEventProp("OnDragDrop", TypeInfoDragDropEvent(), &TControl::OnDragDrop));
  pool.push_back(MakeEventProp("OnDragOver", TypeInfoDragOverEvent(), &TControl::OnDragOver));
  pool.push_back(MakeEventProp("OnStartDrag", TypeInfoStartDragEvent(), &TControl::OnStartDrag));
  pool.push_back(MakeEventProp("OnEndDrag", TypeInfoEndDragEvent(), &TControl::OnEndDrag));
  return pool;
}

}  // namespace

// The event types carry an empty value table, so the name and the tkMethod kind are all that
// describes them. They stand outside the unnamed namespace because other tables need them too: the
// form's table uses the key event types.
const TTypeInfo& TypeInfoMouseEvent() {
  static const TTypeInfo t{"TMouseEvent", TTypeKind::tkMethod, {}};
  return t;
}

const TTypeInfo& TypeInfoMouseMoveEvent() {
  static const TTypeInfo t{"TMouseMoveEvent", TTypeKind::tkMethod, {}};
  return t;
}

const TTypeInfo& TypeInfoKeyEvent() {
  static const TTypeInfo t{"TKeyEvent", TTypeKind::tkMethod, {}};
  return t;
}

const TTypeInfo& TypeInfoKeyPressEvent() {
  static const TTypeInfo t{"TKeyPressEvent", TTypeKind::tkMethod, {}};
  return t;
}

const TTypeInfo& TypeInfoDragOverEvent() {
  static const TTypeInfo t{"TDragOverEvent", TTypeKind::tkMethod, {}};
  return t;
}

const TTypeInfo& TypeInfoDragDropEvent() {
  static const TTypeInfo t{"TDragDropEvent", TTypeKind::tkMethod, {}};
  return t;
}

const TTypeInfo& TypeInfoStartDragEvent() {
  static const TTypeInfo t{"TStartDragEvent", TTypeKind::tkMethod, {}};
  return t;
}

const TTypeInfo& TypeInfoEndDragEvent() {
  static const TTypeInfo t{"TEndDragEvent", TTypeKind::tkMethod, {}};
  return t;
}


// The class type points at the menu's metaclass, so the first call also runs
// TPopupMenu::MetaClass().
const TTypeInfo& TypeInfoPopupMenu() {
  static const TTypeInfo t{"TPopupMenu", TTypeKind::tkClass, {}, &TPopupMenu::MetaClass()};
  return t;
}

// Searches the pool in order and returns a reference into a static vector that is not changed
// after it is built, so the reference stays valid until static destruction. Only pool names are
// found: "Color" succeeds, while "Left" throws, although TControl publishes it in its own table.
const TPropInfo& TControl::InheritedProperty(std::string_view Name) {
  static const std::vector<TPropInfo> pool = BuildInheritedPool();
  for (const TPropInfo& p : pool) {
    if (p.Name == Name) return p;
  }
  // Callers usually run while their own static metaclass is being initialized. An exception leaves
  // that static uninitialized, so a wrong name fails again on each later request for the
  // metaclass.
  throw std::out_of_range("TControl has no property " + std::string(Name));
}

const TMetaClass& TControl::MetaClass() {
  // The null third argument is the place where TForm passes its creator function. Of the six
  // properties only Cursor has a default; position, size and Hint have none.
  static const TMetaClass meta(
      "TControl", &TComponent::MetaClass(), nullptr,
      {MakeProp("Left", TypeInfoInteger(), &TControl::Left, &TControl::SetLeft, std::nullopt),
       MakeProp("Top", TypeInfoInteger(), &TControl::Top, &TControl::SetTop, std::nullopt),
       MakeProp("Width", TypeInfoInteger(), &TControl::Width, &TControl::SetWidth, std::nullopt),
       MakeProp("Height", TypeInfoInteger(), &TControl::Height, &TControl::SetHeight, std::nullopt),
       MakeProp("Cursor", TypeInfoCursor(), &TControl::Cursor, &TControl::SetCursor, Int(crDefault)),
       MakeProp("Hint", TypeInfoString(), &TControl::Hint, &TControl::SetHint, std::nullopt)});
  return meta;
}

const TMetaClass& TWinControl::MetaClass() {
  // Adds no properties, but keeps the parent chain whole, so that TForm reaches TControl's table
  // through it. The key events belong to TWinControl, yet a descendant has to publish them itself.
  static const TMetaClass meta("TWinControl", &TControl::MetaClass(), nullptr, {});
  return meta;
}

}  // namespace vcl
