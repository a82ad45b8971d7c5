/*
 * Keeps trees of menu items and hands a popup menu to one shared hook for display. Insert and
 * Remove change an item's parent link and the parent's list together, so both sides agree. A
 * menu's entries hang below a root item, the only one whose menu_ is set; climbing to it finds the
 * menu, and GetParentComponent names the menu in its place.
 */
#include "platform/vcl/menus.h"

#include "platform/vcl/registry.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace vcl {

namespace {

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}

// Function-local, so it is constructed on first use, even when that comes from another file's
// static initializer.
TPopupMenuHook& Hook() {
  static TPopupMenuHook hook;
  return hook;
}

// Form texts may hold menus without anyone putting them on a palette page.
const bool registered = [] {
  RegisterClasses({&TPopupMenu::MetaClass(), &TMenuItem::MetaClass()});
  return true;
}();

}  // namespace

TPopupMenuHook SetPopupMenuHook(TPopupMenuHook Hook_) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(Hook(), std::move(Hook_));
}

// ---- TMenuItem ----------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Links are cut in both directions, so parent and items may be destroyed in either order.
  if (parent_) parent_->Remove(this);
  for (TMenuItem* item : items_) item->parent_ = nullptr;
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item || Item == this) return;
  if (Item->parent_) Item->parent_->Remove(Item);
  // Clamped after the removal, which may have shortened this same list: adding the first of three
  // items again asks for index 3, finds two left and goes in at 2, the end.
  Index = std::clamp(Index, 0, Count());
  items_.insert(items_.begin() + Index, Item);
  Item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(items_.begin(), items_.end(), Item);
  if (it == items_.end()) return;
  items_.erase(it);
  Item->parent_ = nullptr;
}

TPopupMenu* TMenuItem::Menu() const {
  const TMenuItem* root = this;
  while (root->parent_) root = root->parent_;
  return root->menu_;
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  if (parent_ && parent_->menu_) return parent_->menu_;
  return parent_;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // A container of any other class is ignored, and the item stays where it was.
  if (auto* menu = dynamic_cast<TPopupMenu*>(Value)) {
    menu->Items()->Add(this);
  } else if (auto* item = dynamic_cast<TMenuItem*>(Value)) {
    item->Add(this);
  }
}

const TMetaClass& TMenuItem::MetaClass() {
  static const TMetaClass meta(
      "TMenuItem", &TComponent::MetaClass(), [](TComponent* o) -> TComponent* { return new TMenuItem(o); },
      {MakeProp("Caption", TypeInfoString(), &TMenuItem::Caption, &TMenuItem::SetCaption, std::nullopt),
       MakeProp("Checked", TypeInfoBoolean(), &TMenuItem::Checked, &TMenuItem::SetChecked, TPropValue(std::int64_t{0})),
       MakeProp("Enabled", TypeInfoBoolean(), &TMenuItem::Enabled, &TMenuItem::SetEnabled, TPropValue(std::int64_t{1})),
       MakeProp("Visible", TypeInfoBoolean(), &TMenuItem::Visible, &TMenuItem::SetVisible, TPropValue(std::int64_t{1})),
       MakeEventProp("OnClick", TypeInfoNotifyEvent(), &TMenuItem::OnClick)});
  return meta;
}

// ---- TPopupMenu ---------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) { items_->menu_ = this; }

TPopupMenu::~TPopupMenu() {
  // The root item is freed with the components this menu owns; it must not point back.
  items_->menu_ = nullptr;
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (popupComponent_ == Value) return;
  if (popupComponent_) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = Value;
  // Asks to be told when the component goes, which is what lets Notification clear the pointer.
  if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == popupComponent_) popupComponent_ = nullptr;
}

void TPopupMenu::Popup(int X, int Y) {
  // Runs first, so the handler can still change the items before the host sees the menu.
  if (OnPopup) OnPopup(this);
  TPopupMenuHook hook;
  {
    // The hook is copied under the lock and called outside it, so it may itself call
    // SetPopupMenuHook without deadlocking on the non-recursive mutex.
    std::lock_guard<std::mutex> lock(HookMutex());
    hook = Hook();
  }
  if (hook) hook(this, X, Y);
}

const TMetaClass& TPopupMenu::MetaClass() {
  static const TMetaClass meta(
      "TPopupMenu", &TComponent::MetaClass(), [](TComponent* o) -> TComponent* { return new TPopupMenu(o); },
      {MakeProp("AutoPopup", TypeInfoBoolean(), &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup,
                TPropValue(std::int64_t{1})),
       MakeEventProp("OnPopup", TypeInfoNotifyEvent(), &TPopupMenu::OnPopup)});
  return meta;
}

}  // namespace vcl
