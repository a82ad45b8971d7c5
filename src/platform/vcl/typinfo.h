#pragma once
// Published-property tables: what a class offers a form loader. Each class has one
// TMetaClass (name, parent, a factory for components, the published properties in
// order); each property has a name, a type, an optional stored default, a getter and a
// setter. With these a host sets properties by name from a text description and writes
// back only the values that differ from their stored defaults.
//
// Stored-default rules, as the framework applies them when it writes a form:
// - a property with a default is written when its value differs from it;
// - an ordinal property without a default is always written;
// - a float without a default is written when it is not 0, a string when it is not empty;
// - a class property (a font) is written as its sub-properties ("Font.Name"), and only
//   while its stored check (for example "not ParentFont") says so;
// - a component reference (PopupMenu) is written as the component's name, an event
//   (OnClick) as the name of the handler it was bound to, each only when set.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/tobject.h"

namespace vcl {

class TComponent;
class TMetaClass;
using TClass = const TMetaClass*;

enum class TTypeKind { tkInteger, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod };

// The value of a property: ordinals, enumerations and sets as integers (a set as its
// member mask), floats as double, strings as bytes; a component reference as the
// component's name and an event as its handler's name ("" for none).
using TPropValue = std::variant<std::int64_t, double, std::string>;

struct TIdentMapEntry {
  std::int64_t Value;
  const char* Name;
};

struct TTypeInfo {
  const char* Name;
  TTypeKind Kind;
  // Enumeration names by ordinal, set member names by bit, or the optional names of an
  // integer type (clBtnFace for a TColor, crDrag for a TCursor).
  std::vector<TIdentMapEntry> Idents;
  // For tkClass: the class of the sub-object or of the referenced component.
  TClass ClassType = nullptr;
};

struct KELVRA_API TPropInfo {
  std::string Name;
  const TTypeInfo* PropType = nullptr;
  std::optional<TPropValue> Default;  // none: "nodefault"
  std::function<TPropValue(const TPersistent&)> Get;
  std::function<void(TPersistent&, const TPropValue&)> Set;  // empty for read-only properties
  std::function<TPersistent*(TPersistent&)> Object;           // tkClass: the sub-object
  std::function<bool(const TPersistent&)> Stored;             // optional 'stored' check

  bool ReadOnly() const { return !Set; }
  // A tkClass property that names another component (PopupMenu) rather than holding a
  // sub-object (Font). A form reader sets these once every component of the text exists.
  bool IsReference() const { return PropType->Kind == TTypeKind::tkClass && !Object; }
  // Whether the value equals the stored default (see the rules above). Always false for
  // class properties, whose sub-properties are checked one by one.
  bool IsDefaultValue(const TPersistent& Instance) const;
  // Whether a form writer writes this property of Instance.
  bool IsStored(const TPersistent& Instance) const;
};

class KELVRA_API TMetaClass {
 public:
  using Factory = TComponent* (*)(TComponent* Owner);

  // Properties: the parent's published properties come first, then Own (new ones, or
  // inherited ones republished); a name in Own that the parent already publishes
  // replaces the parent's entry in place.
  TMetaClass(const char* ClassName, TClass ClassParent, Factory Create, std::vector<TPropInfo> Own);

  const std::string& ClassName() const { return name_; }
  TClass ClassParent() const { return parent_; }
  bool InheritsFrom(TClass Other) const;
  // A new instance owned by Owner; null for a class that cannot be made from a form.
  TComponent* Create(TComponent* Owner) const { return create_ ? create_(Owner) : nullptr; }
  const std::vector<TPropInfo>& Properties() const { return props_; }
  const TPropInfo* FindProperty(std::string_view Name) const;

 private:
  std::string name_;
  TClass parent_;
  Factory create_;
  std::vector<TPropInfo> props_;
};

// Text forms of values, as a form description writes them: integers in decimal (or a
// name from the type's table), enumerations by name, sets as "[a,b]", floats with all
// the digits that make them round-trip, strings quoted with '' for a quote.
KELVRA_API std::string PropValueToText(const TTypeInfo& Type, const TPropValue& Value);
// The value for Text, or none when it does not fit the type.
KELVRA_API std::optional<TPropValue> PropValueFromText(const TTypeInfo& Type, std::string_view Text);

// Finds a property by dotted path ("Font.Name") from Instance of class Class, giving the
// property and the object that holds it; none when the path names nothing.
struct TPropTarget {
  const TPropInfo* Prop;
  TPersistent* Object;
};
KELVRA_API std::optional<TPropTarget> FindPropPath(TPersistent& Instance, TClass Class, std::string_view Path);

// The common types.
KELVRA_API const TTypeInfo& TypeInfoInteger();
KELVRA_API const TTypeInfo& TypeInfoBoolean();
KELVRA_API const TTypeInfo& TypeInfoDouble();
KELVRA_API const TTypeInfo& TypeInfoString();
KELVRA_API const TTypeInfo& TypeInfoColor();
KELVRA_API const TTypeInfo& TypeInfoCursor();
KELVRA_API const TTypeInfo& TypeInfoNotifyEvent();

// The component named Name among those From owns, then those of its owner and so on up;
// throws std::invalid_argument when there is none or it is not of class Class.
KELVRA_API TComponent* FindReferencedComponent(const TComponent& From, std::string_view Name, TClass Class);

// ---- Building tables --------------------------------------------------------------------
namespace typinfo_detail {

template <typename V>
TPropValue ToValue(const V& v) {
  if constexpr (std::is_same_v<V, AnsiString>) {
    return v.str();
  } else if constexpr (std::is_same_v<V, std::string>) {
    return v;
  } else if constexpr (std::is_floating_point_v<V>) {
    return static_cast<double>(v);
  } else if constexpr (requires { v.ToInt(); }) {
    return static_cast<std::int64_t>(v.ToInt());
  } else {
    return static_cast<std::int64_t>(v);
  }
}

template <typename V>
V FromValue(const TPropValue& p) {
  if constexpr (std::is_same_v<V, AnsiString>) {
    return AnsiString(std::get<std::string>(p));
  } else if constexpr (std::is_same_v<V, std::string>) {
    return std::get<std::string>(p);
  } else if constexpr (std::is_floating_point_v<V>) {
    return static_cast<V>(std::get<double>(p));
  } else if constexpr (requires { V::FromBits(0u); }) {
    return V::FromBits(static_cast<std::uint32_t>(std::get<std::int64_t>(p)));
  } else {
    return static_cast<V>(std::get<std::int64_t>(p));
  }
}

template <typename T>
using Plain = std::remove_cvref_t<T>;

}  // namespace typinfo_detail

// A value property of class C read by Getter and written by Setter (either a member
// function taking the value or none for read-only), with an optional stored default.
template <typename C, typename R, typename A>
TPropInfo MakeProp(const char* Name, const TTypeInfo& Type, R (C::*Getter)() const, void (C::*Setter)(A),
                   std::optional<TPropValue> Default) {
  using V = typinfo_detail::Plain<R>;
  TPropInfo p;
  p.Name = Name;
  p.PropType = &Type;
  p.Default = std::move(Default);
  p.Get = [Getter](const TPersistent& o) {
    return typinfo_detail::ToValue<V>((dynamic_cast<const C&>(o).*Getter)());
  };
  if (Setter) {
    p.Set = [Setter](TPersistent& o, const TPropValue& v) {
      (dynamic_cast<C&>(o).*Setter)(typinfo_detail::FromValue<typinfo_detail::Plain<A>>(v));
    };
  }
  return p;
}

// An event property: the handler field Field of class C, of event type E (a
// std::function). Setting it by name binds the handler the host registered under that
// name (TComponent::AddMethod) on the component or an owner above it; "" unbinds. An
// unknown name, or a handler of another type, throws std::invalid_argument. Reading gives
// the bound name while the field is assigned.
template <typename C, typename E>
TPropInfo MakeEventProp(const char* Name, const TTypeInfo& Type, E C::*Field) {
  TPropInfo p;
  p.Name = Name;
  p.PropType = &Type;
  std::string event = Name;
  p.Get = [Field, event](const TPersistent& o) -> TPropValue {
    const C& c = dynamic_cast<const C&>(o);
    return (c.*Field) ? c.MethodName(event) : std::string();
  };
  p.Set = [Field, event](TPersistent& o, const TPropValue& v) {
    C& c = dynamic_cast<C&>(o);
    const std::string& handler = std::get<std::string>(v);
    if (handler.empty()) {
      c.*Field = nullptr;
      c.SetMethodName(event, {});
      return;
    }
    const std::any* found = c.MethodAddress(handler);
    if (!found) throw std::invalid_argument("no handler named " + handler);
    const E* fn = std::any_cast<E>(found);
    if (!fn) throw std::invalid_argument("handler " + handler + " does not fit " + event);
    c.*Field = *fn;
    c.SetMethodName(event, handler);
  };
  return p;
}

// A component reference of class C to a component of class T (a TComponent), read by
// Getter and written by Setter. Its text is the component's name; setting a name finds
// the component among those the instance owns, then those of its owner and so on up
// (the form that holds both, as a rule); "" sets none. An unknown name or a component
// of another class throws std::invalid_argument.
template <typename C, typename T>
TPropInfo MakeComponentProp(const char* Name, const TTypeInfo& Type, T* (C::*Getter)() const, void (C::*Setter)(T*)) {
  TPropInfo p;
  p.Name = Name;
  p.PropType = &Type;
  p.Get = [Getter](const TPersistent& o) -> TPropValue {
    T* t = (dynamic_cast<const C&>(o).*Getter)();
    return t ? t->Name().str() : std::string();
  };
  p.Set = [Setter](TPersistent& o, const TPropValue& v) {
    C& c = dynamic_cast<C&>(o);
    const std::string& name = std::get<std::string>(v);
    if (name.empty()) {
      (c.*Setter)(nullptr);
      return;
    }
    (c.*Setter)(dynamic_cast<T*>(FindReferencedComponent(c, name, &T::MetaClass())));
  };
  return p;
}

template <typename C, typename R>
TPropInfo MakeReadOnlyProp(const char* Name, const TTypeInfo& Type, R (C::*Getter)() const) {
  return MakeProp<C, R, R>(Name, Type, Getter, nullptr, std::nullopt);
}

// A class property: the sub-object returned by Getter, written as its own properties
// while Stored (when given) says so.
template <typename C, typename S>
TPropInfo MakeObjectProp(const char* Name, const TTypeInfo& Type, S* (C::*Getter)() const,
                         bool (C::*Stored)() const = nullptr) {
  TPropInfo p;
  p.Name = Name;
  p.PropType = &Type;
  p.Object = [Getter](TPersistent& o) -> TPersistent* { return (dynamic_cast<C&>(o).*Getter)(); };
  if (Stored) p.Stored = [Stored](const TPersistent& o) { return (dynamic_cast<const C&>(o).*Stored)(); };
  return p;
}

}  // namespace vcl
