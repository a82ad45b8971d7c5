#pragma once
// How a record puts back whether a field shared its value cell. A field that had a cell
// of its own when recorded stops sharing (its value then goes into its own cell). One that
// shared a cell then but owns one now keeps its own: the record cannot know whether the
// shared cell still exists, and pointing at a freed cell would be worse than not sharing.
#include "docobject/valuecell.h"

namespace kelvra {

template <typename T>
void RestoreSharing(ValueCell<T>& cell, bool wasShared) {
  if (!wasShared) cell.Own();
}

}  // namespace kelvra
