// TList: a vector of pointers with the framework's checked indices.
#include <algorithm>

#include "platform/vcl/classes.h"

namespace vcl {

// Keeps an ordered list of untyped pointers in items_ and refuses a bad position with EListError
// before the vector is touched. Check takes Count() as its limit for an existing element and
// Count() + 1 for an insertion, so inserting at the end is allowed. The methods here store,
// compare and move the pointers but never delete what they point to.
void TList::Check(int Index, int limit) const {
  if (Index < 0 || Index >= limit) throw EListError(Format("List index out of bounds (%d)", Index));
}

void* TList::Items(int Index) const {
  Check(Index, Count());
  return items_[static_cast<std::size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
  Check(Index, Count());
  items_[static_cast<std::size_t>(Index)] = Item;
}

int TList::Add(void* Item) {
  items_.push_back(Item);
  return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
  Check(Index, Count() + 1);
  items_.insert(items_.begin() + Index, Item);
}

void TList::Delete(int Index) {
  Check(Index, Count());
  items_.erase(items_.begin() + Index);
}

int TList::Remove(void* Item) {
  const int index = IndexOf(Item);
  // Only the first match goes, so a pointer added twice stays in the list once.
  if (index >= 0) items_.erase(items_.begin() + index);
  return index;
}

int TList::IndexOf(void* Item) const {
  const auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::Exchange(int Index1, int Index2) {
  Check(Index1, Count());
  Check(Index2, Count());
  std::swap(items_[static_cast<std::size_t>(Index1)], items_[static_cast<std::size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  Check(NewIndex, Count());
  void* item = Items(CurIndex);
  // Both indices are checked by now, so a bad one leaves the list unchanged. NewIndex is the final
  // position: moving 0 to 2 in A B C D gives B C A D.
  items_.erase(items_.begin() + CurIndex);
  items_.insert(items_.begin() + NewIndex, item);
}

}  // namespace vcl
