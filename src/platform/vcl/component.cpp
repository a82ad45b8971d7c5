#include "platform/vcl/component.h"

#include <algorithm>

namespace vcl {

namespace {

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
  // Free owned components last first; each one leaves the list as it goes.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    c->owner_ = nullptr;
    delete c;
  }
  if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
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
