#pragma once
// Internal to docobject/: owners for the GDI state an element routine changes for the
// length of one call, so every path gives back exactly what it took.
//
//   GdiObject pen(CreatePen(...));          // deleted when the owner goes
//   ScopedSelect usePen(dc, pen.get());     // the previous pen is selected back first
//
// Declare the object before the selection that uses it: members go in reverse order, so
// the previous object is back in the device context before the created one is deleted.
#include <memory>
#include <type_traits>

#include "platform/win32/gdi.h"

namespace kelvra::gdiscope {

struct ObjectDeleter {
  void operator()(void* object) const { win32::DeleteObject(object); }
};
// A created pen, brush or font; empty when creation failed.
using GdiObject = std::unique_ptr<void, ObjectDeleter>;

// Selects `object` and selects the previous object back on destruction. Selecting none
// (a failed creation) does nothing, so the device context keeps what it had.
class ScopedSelect {
 public:
  ScopedSelect(win32::HDC dc, win32::HGDIOBJ object)
      : dc_(dc), previous_(object != nullptr ? win32::SelectObject(dc, object) : nullptr) {}
  ~ScopedSelect() {
    if (previous_ != nullptr) win32::SelectObject(dc_, previous_);
  }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

  // Whether the object went into the device context.
  bool selected() const { return previous_ != nullptr; }

 private:
  win32::HDC dc_;
  win32::HGDIOBJ previous_;
};

// A binary raster operation for the length of a scope.
class ScopedRop2 {
 public:
  ScopedRop2(win32::HDC dc, int rop2) : dc_(dc), previous_(win32::SetROP2(dc, rop2)) {}
  ~ScopedRop2() {
    if (previous_ != 0) win32::SetROP2(dc_, previous_);
  }
  ScopedRop2(const ScopedRop2&) = delete;
  ScopedRop2& operator=(const ScopedRop2&) = delete;

 private:
  win32::HDC dc_;
  int previous_;
};

}  // namespace kelvra::gdiscope
