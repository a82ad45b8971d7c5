/*
 * Ties components into ownership trees, where an owner deletes what it owns, and into two-way
 * links that tell one side when the other is destroyed. The destructor unwinds these in a fixed
 * order: linked components, owned components, then its own owner. Looking up a handler or a
 * referenced component starts at one component and goes outward through its owners.
 */
#include "platform/vcl/component.h"

#include <algorithm>
#include <stdexcept>

namespace vcl {

namespace {

// Folds ASCII letters only, whatever the locale. The four-iterator std::equal also compares
// lengths: "Button1" matches "BUTTON1" but not "Button10".
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  state_ << csDestroying;
  // Everyone holding a pointer to this component drops it first.
  while (!freeNotifies_.empty()) {
    TComponent* c = freeNotifies_.back();
    // The link is removed on both sides before the call, so c no longer refers to this component.
    // Derived destructors have already run, so c may treat the pointer only as a TComponent.
    freeNotifies_.pop_back();
    std::erase(c->freeNotifies_, this);
    c->Notification(this, opRemove);
  }
  // Free owned components last first; each one leaves the list as it goes.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    // With owner_ cleared, the child's destructor skips its owner steps and does not touch this
    // list. Owned components must have been made with new.
    c->owner_ = nullptr;
    delete c;
  }
  if (owner_) {
    // Reached only when the component is not being deleted by its owner. The copy is needed
    // because RemoveComponent clears owner_.
    TComponent* owner = owner_;
    owner->RemoveComponent(this);
    owner->Notification(this, opRemove);
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) == freeNotifies_.end()) {
    freeNotifies_.push_back(AComponent);
  }
  // Both lists get an entry, since either side may be destroyed first; the checks keep repeated
  // calls from causing repeated notifications.
  if (std::find(AComponent->freeNotifies_.begin(), AComponent->freeNotifies_.end(), this) ==
      AComponent->freeNotifies_.end()) {
    AComponent->freeNotifies_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  std::erase(freeNotifies_, AComponent);
  std::erase(AComponent->freeNotifies_, this);
}

void TComponent::AddMethod(const std::string& Name, std::any Handler) {
  for (auto& m : methods_) {
    if (SameName(m.first, Name)) {
      m.second = std::move(Handler);
      return;
    }
  }
  methods_.emplace_back(Name, std::move(Handler));
}

const std::any* TComponent::MethodAddress(std::string_view Name) const {
  // The nearest component with the name wins. The result points at the stored entry, so replacing
  // that handler through AddMethod changes what the caller sees.
  for (const TComponent* c = this; c; c = c->owner_) {
    for (const auto& m : c->methods_) {
      if (SameName(m.first, Name)) return &m.second;
    }
  }
  return nullptr;
}

std::string TComponent::MethodName(std::string_view Event) const {
  for (const auto& m : methodNames_) {
    if (m.first == Event) return m.second;
  }
  return {};
}

void TComponent::SetMethodName(std::string_view Event, std::string Name) {
  for (auto it = methodNames_.begin(); it != methodNames_.end(); ++it) {
    if (it->first == Event) {
      // An empty name is never stored, so an empty result from MethodName means no entry. The loop
      // must end after the erase, which invalidates its iterator.
      if (Name.empty()) {
        methodNames_.erase(it);
      } else {
        it->second = std::move(Name);
      }
      return;
    }
  }
  if (!Name.empty()) methodNames_.emplace_back(std::string(Event), std::move(Name));
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  // Unnamed components have an empty name and would otherwise match.
  if (AName.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameName(c->name_.view(), AName)) return c;
  }
  return nullptr;
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) {
    state_ << csDesigning;
  } else {
    state_ >> csDesigning;
  }
  if (SetChildren) {
    for (TComponent* c : components_) c->SetDesigning(Value, true);
  }
}

void TComponent::InsertComponent(TComponent* AComponent) {
  components_.push_back(AComponent);
  AComponent->owner_ = this;
  if (state_.Contains(csDesigning)) AComponent->state_ << csDesigning;
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  components_.erase(std::remove(components_.begin(), components_.end(), AComponent), components_.end());
  AComponent->owner_ = nullptr;
}

TComponent* FindReferencedComponent(const TComponent& From, std::string_view Name, TClass Class) {
  for (const TComponent* scope = &From; scope; scope = scope->Owner()) {
    if (TComponent* found = scope->FindComponent(Name)) {
      // The nearest match by name decides: one of the wrong class throws, even if an outer owner
      // has a fitting one.
      if (!found->ClassType()->InheritsFrom(Class)) {
        throw std::invalid_argument(std::string(Name) + " is a " + found->ClassType()->ClassName() + ", not a " +
                                    Class->ClassName());
      }
      return found;
    }
  }
  throw std::invalid_argument("no component named " + std::string(Name));
}

const TMetaClass& TComponent::MetaClass() {
  static const TMetaClass meta = [] {
    // The name is published but never stored as a property: a form description gives it
    // in the component's header line.
    TPropInfo name = MakeProp("Name", TypeInfoString(), &TComponent::Name, &TComponent::SetName, std::nullopt);
    name.Stored = [](const TPersistent&) { return false; };
    return TMetaClass("TComponent", nullptr, nullptr,
                      {std::move(name), MakeProp("Tag", TypeInfoInteger(), &TComponent::Tag, &TComponent::SetTag,
                                                 TPropValue(std::int64_t{0}))});
  }();
  return meta;
}

}  // namespace vcl
