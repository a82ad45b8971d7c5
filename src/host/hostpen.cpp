/*
 * Builds geometric pens and keeps a device context's state for the length of a scope. A painter
 * makes a pen here, hands it to a DcScope and draws; the destructor then undoes the raster mode
 * and the selections.
 */
#include "host/hostpen.h"

namespace kelvra {

using namespace win32;

namespace {

LOGBRUSH SolidOf(vcl::TColor color) { return LOGBRUSH{BS_SOLID, vcl::ColorToRGB(color), 0}; }

DWORD PenStyleOf(std::uint8_t style) {
  switch (style) {
    case 1: return PS_DASH;
    case 2: return PS_DOT;
    case 3: return PS_DASHDOT;
    case 4: return PS_DASHDOTDOT;
    default: return PS_SOLID;
  }
}

}  // namespace

HPEN MakeLinePen(std::uint8_t style, int width, vcl::TColor color) {
  const LOGBRUSH brush = SolidOf(color);
  return ExtCreatePen(PS_GEOMETRIC | PenStyleOf(style) | PS_ENDCAP_FLAT, static_cast<DWORD>(width < 1 ? 1 : width),
                      &brush, 0, nullptr);
}

HPEN MakeDashPen(int on, int off, int width, vcl::TColor color) {
  if (on < 1 || off < 1) return MakeLinePen(0, width, color);
  const LOGBRUSH brush = SolidOf(color);
  const DWORD dashes[2] = {static_cast<DWORD>(on), static_cast<DWORD>(off)};
  return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, static_cast<DWORD>(width < 1 ? 1 : width),
                      &brush, 2, dashes);
}

// Three units at zoom 1.5 give 4 pixels (4.5 truncated). The cap at 4096 keeps the cast to int in
// range.
int PixelWidth(std::int32_t units, double zoom) {
  const double w = units * zoom;
  return w < 1.0 ? 1 : (w > 4096.0 ? 4096 : static_cast<int>(w));
}

DcScope::~DcScope() {
  if (previousRop_ != 0) win32::SetROP2(dc_, previousRop_);
  // Runs backwards so that the object from before the scope goes back last; the owned ones can be
  // deleted only once they are no longer selected.
  for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) SelectObject(dc_, *it);
  for (HGDIOBJ object : owned_) DeleteObject(object);
}

void DcScope::Select(HGDIOBJ object) {
  const HGDIOBJ old = SelectObject(dc_, object);
  if (old != nullptr && old != HGDI_ERROR) previous_.push_back(old);
}

void DcScope::SelectOwned(HGDIOBJ object) {
  if (object == nullptr) return;
  owned_.push_back(object);
  Select(object);
}

void DcScope::SetROP2(int rop) {
  const int old = win32::SetROP2(dc_, rop);
  // Only the first call sees the mode from before the scope. 0 is what SetROP2 returns on failure,
  // so it can also mean "nothing to restore".
  if (previousRop_ == 0) previousRop_ = old;
}

}  // namespace kelvra
