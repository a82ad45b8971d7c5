#pragma once
// TComponent: an object with an Owner, a Name and a state. The owner frees the
// components it owns when it is destroyed; a component destroyed first leaves its
// owner's list. A component created with no owner belongs to whoever created it.
#include <string_view>
#include <vector>

#include "platform/vcl/astring.h"
#include "platform/vcl/sets.h"
#include "platform/vcl/tobject.h"
#include "platform/vcl/typinfo.h"

namespace vcl {

enum TComponentStateElement { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = Set<TComponentStateElement>;

class TComponent : public TPersistent {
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

  // The class of this object: its name, parent class and published properties.
  virtual TClass ClassType() const { return &MetaClass(); }
  static const TMetaClass& MetaClass();

 private:
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  TComponent* owner_ = nullptr;  // not owned
  AnsiString name_;
  int tag_ = 0;
  TComponentState state_;
  std::vector<TComponent*> components_;  // owned: deleted by this component's destructor
};

}  // namespace vcl
