#pragma once
// TComponent: an object with an Owner, a Name and a state. The owner frees the
// components it owns when it is destroyed; a component destroyed first leaves its
// owner's list. A component created with no owner belongs to whoever created it.
#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/sets.h"
#include "platform/vcl/tobject.h"
#include "platform/vcl/typinfo.h"

namespace vcl {

enum TComponentStateElement { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = Set<TComponentStateElement>;

enum TOperation { opInsert, opRemove };

class KELVRA_API TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const AnsiString& Name() const { return name_; }
  void SetName(const AnsiString& Value) { name_ = Value; }
  int Tag() const { return tag_; }
  void SetTag(int Value) { tag_ = Value; }
  TComponentState ComponentState() const { return state_; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int Index) const { return components_.at(static_cast<std::size_t>(Index)); }
  // The owned component of that name (names compare without regard to ASCII case), or null.
  TComponent* FindComponent(std::string_view AName) const;

  // Marks this component, and with SetChildren the components it owns, as being edited in
  // a form designer (csDesigning); the form designer of a host calls it.
  void SetDesigning(bool Value, bool SetChildren = true);

  // ---- Free notification ----
  // AComponent is told (Notification with opRemove) when this component is destroyed,
  // so it can drop a pointer to it; the request is mutual and ends when either goes.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // ---- Nesting in a form description ----
  // The component this one is written inside (a control's window, a menu item's menu),
  // or null; SetParentComponent places it there when a form text is read.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* Value) { (void)Value; }

  // ---- Event handlers by name ----
  // A host registers the handlers a form text may name ("OnClick = FormClick") on the
  // component that reads the text, usually the form. Handler holds the event's own type
  // (a TNotifyEvent for OnClick); a name registered again replaces the old handler.
  void AddMethod(const std::string& Name, std::any Handler);
  // The handler of that name here or on an owner further up, or null.
  const std::any* MethodAddress(std::string_view Name) const;
  // The handler name an event property of this component was bound to, or "".
  std::string MethodName(std::string_view Event) const;
  void SetMethodName(std::string_view Event, std::string Name);

  // The class of this object: its name, parent class and published properties.
  virtual TClass ClassType() const { return &MetaClass(); }
  static const TMetaClass& MetaClass();

 protected:
  // Called when a component this one asked about (FreeNotification) or owns goes.
  virtual void Notification(TComponent* AComponent, TOperation Operation) {
    (void)AComponent;
    (void)Operation;
  }

 private:
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  TComponent* owner_ = nullptr;  // not owned
  AnsiString name_;
  int tag_ = 0;
  TComponentState state_;
  std::vector<TComponent*> components_;  // owned: deleted by this component's destructor
  std::vector<TComponent*> freeNotifies_;  // not owned; told when this one goes
  std::vector<std::pair<std::string, std::any>> methods_;
  std::vector<std::pair<std::string, std::string>> methodNames_;  // event -> handler name
};

}  // namespace vcl
