#pragma once
// ValueCell<T>: where an element keeps a value that may be its own or borrowed from
// someone else (a colour chip's colour, a number, formula, date, edit or combo-box
// field's value text). Two fields can show one value by pointing at one cell; the element
// that borrows a cell never frees it, the one that owns it frees it with itself. The
// owned-or-borrowed rule lives here once instead of as a pointer and a flag in every
// element.
//
// A new cell is owned. Share() points at another cell (which must outlive this one, or
// be released from it first with Own()); the own cell, if any, is freed then. Own() goes
// back to a cell of its own holding the value currently seen.
#include <memory>
#include <utility>

namespace kelvra {

template <typename T>
class ValueCell {
 public:
  explicit ValueCell(T initial = T()) : own_(std::make_unique<T>(std::move(initial))), cell_(own_.get()) {}
  ValueCell(const ValueCell&) = delete;
  ValueCell& operator=(const ValueCell&) = delete;

  const T& Get() const { return *cell_; }
  // Stores into the cell, so every element sharing it sees the new value.
  void Set(T value) { *cell_ = std::move(value); }

  // True while the cell belongs to someone else (the element's "shared" flag).
  bool Shared() const { return own_ == nullptr; }
  // The cell itself, for another element to Share().
  T* Cell() const { return cell_; }

  // Borrows `cell` (not owned; ignored when null).
  void Share(T* cell) {
    if (cell == nullptr || cell == cell_) return;
    own_.reset();
    cell_ = cell;
  }
  // Stops borrowing: a cell of its own, holding the value seen now. No change when the
  // cell is already owned.
  void Own() {
    if (own_) return;
    own_ = std::make_unique<T>(*cell_);
    cell_ = own_.get();
  }

 private:
  std::unique_ptr<T> own_;  // null while borrowing
  T* cell_;                 // own_.get() or the borrowed cell; never null
};

}  // namespace kelvra
