#pragma once
// TList: the framework's list of untyped pointers, and its index error.
//
// The list only holds the pointers: it never owns, frees or inspects what they point at.
// Every index is checked; one outside the list raises EListError with the framework's
// message "List index out of bounds (%d)".
#include <vector>

#include "kelvraexport.h"
#include "platform/vcl/sysutils.h"

namespace vcl {

class KELVRA_API EListError : public Exception {
 public:
  using Exception::Exception;
};

class KELVRA_API TList {
 public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  virtual ~TList() = default;

  int Count() const { return static_cast<int>(items_.size()); }

  // The pointer at Index (0 .. Count - 1).
  void* Items(int Index) const;
  void SetItems(int Index, void* Item);
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }

  // Appends Item and returns its index.
  int Add(void* Item);
  // Puts Item at Index (0 .. Count); the items from Index on move up by one.
  void Insert(int Index, void* Item);
  // Takes out the item at Index; the items after it move down by one.
  void Delete(int Index);
  // Takes out the first occurrence of Item and returns its former index, or -1.
  int Remove(void* Item);
  // The index of the first occurrence of Item, or -1.
  int IndexOf(void* Item) const;
  void Clear() { items_.clear(); }
  // Swaps the items at Index1 and Index2.
  void Exchange(int Index1, int Index2);
  // Takes the item at CurIndex out and puts it back at NewIndex.
  void Move(int CurIndex, int NewIndex);

  // The items in list order, for range-for.
  std::vector<void*>::const_iterator begin() const { return items_.begin(); }
  std::vector<void*>::const_iterator end() const { return items_.end(); }

 private:
  // Raises the index error unless 0 <= Index < limit.
  void Check(int Index, int limit) const;

  std::vector<void*> items_;
};

}  // namespace vcl
