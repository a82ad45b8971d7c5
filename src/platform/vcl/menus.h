#pragma once
// Menus: TMenuItem (a caption, an OnClick, and items of its own) and TPopupMenu, the
// menu a control shows on a right click. There is no menu window here: Popup hands the
// menu to the hook a host sets with SetPopupMenuHook, as ShowMessage does with its text;
// the host shows it its own way and calls Click on the item the user chose. With no hook
// set, Popup shows nothing.
#include <functional>
#include <vector>

#include "kelvraexport.h"
#include "platform/vcl/component.h"

namespace vcl {

class TPopupMenu;

class KELVRA_API TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  // Leaves its parent item; the items it holds are not freed here (their owner frees
  // them) and lose their parent.
  ~TMenuItem() override;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& Value) { caption_ = Value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value) { enabled_ = Value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool Value) { visible_ = Value; }
  bool Checked() const { return checked_; }
  void SetChecked(bool Value) { checked_ = Value; }

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int Index) const { return items_.at(static_cast<std::size_t>(Index)); }
  // Appends Item (taking it from any other parent item).
  void Add(TMenuItem* Item) { Insert(Count(), Item); }
  void Insert(int Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);
  TMenuItem* Parent() const { return parent_; }
  // The popup menu whose tree holds this item, or null.
  TPopupMenu* Menu() const;

  // What choosing the item does: fires OnClick when the item is enabled.
  virtual void Click();
  TNotifyEvent OnClick;

  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  static const TMetaClass& MetaClass();
  TClass ClassType() const override { return &MetaClass(); }

 private:
  friend class TPopupMenu;
  AnsiString caption_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  std::vector<TMenuItem*> items_;  // not owned
  TMenuItem* parent_ = nullptr;    // not owned
  TPopupMenu* menu_ = nullptr;     // set on a menu's root item only
};

class KELVRA_API TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // The root item: the menu's entries are its items.
  TMenuItem* Items() const { return items_; }
  // Whether a right click on a control that names this menu shows it.
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool Value) { autoPopup_ = Value; }
  // The control the menu was last shown for.
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* Value);

  // Fires OnPopup, then hands the menu to the host's hook at (X, Y), in the coordinates
  // of the top window's client area.
  virtual void Popup(int X, int Y);
  TNotifyEvent OnPopup;

  static const TMetaClass& MetaClass();
  TClass ClassType() const override { return &MetaClass(); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TMenuItem* items_;  // owned (by this component)
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;  // not owned; dropped when it goes
};

using TPopupMenuHook = std::function<void(TPopupMenu* Menu, int X, int Y)>;
// Sets the hook (an empty one shows nothing) and returns the previous one.
KELVRA_API TPopupMenuHook SetPopupMenuHook(TPopupMenuHook Hook);

}  // namespace vcl
