#pragma once
// Internal to host/.
// Pens for the host's own element kinds, and a scope that selects GDI objects into a
// device context and puts the previous ones back (deleting what it made) when it ends.
#include <cstdint>
#include <vector>

#include "platform/vcl/color.h"
#include "platform/win32/gdi.h"

namespace kelvra {

// Line styles of the host's lines: 0 solid, 1 dashed, 2 dotted, 3 dash-dot,
// 4 dash-dot-dot; anything else is solid.
inline constexpr std::uint8_t kLineStyleCount = 5;

// A geometric pen with flat ends, `width` pixels wide (at least 1), in `color` (system
// colours resolved), in one of the line styles above.
win32::HPEN MakeLinePen(std::uint8_t style, int width, vcl::TColor color);
// A geometric pen with flat ends and user dashes of `on` and `off` pixels (solid when
// either is below 1).
win32::HPEN MakeDashPen(int on, int off, int width, vcl::TColor color);

// Width in pixels of a line `units` document units wide at `zoom`: truncated, at least 1.
int PixelWidth(std::int32_t units, double zoom);

// Selects objects into a DC for the length of a scope. Objects handed to Own() are
// deleted at the end, after the previous objects are back.
class DcScope {
 public:
  explicit DcScope(win32::HDC dc) : dc_(dc) {}
  ~DcScope();
  DcScope(const DcScope&) = delete;
  DcScope& operator=(const DcScope&) = delete;

  void Select(win32::HGDIOBJ object);
  // Selects a new object the scope owns; null is ignored.
  void SelectOwned(win32::HGDIOBJ object);
  void SetROP2(int rop);

 private:
  win32::HDC dc_;
  std::vector<win32::HGDIOBJ> previous_;
  std::vector<win32::HGDIOBJ> owned_;
  int previousRop_ = 0;
};

}  // namespace kelvra
