#include "docobject/gdiobjectpass.h"

namespace kelvra {

using namespace win32;

namespace {

// The outermost pass open now on this thread, which holds the objects; none outside
// painting. Passes open and end in nested order, so an inner one never replaces it.
thread_local GdiObjectPass* holder = nullptr;

HPEN MakePen(const PenLook& look) {
  if (!look.extended) return CreatePen(static_cast<int>(look.style), static_cast<int>(look.width), look.color);
  const LOGBRUSH brush{BS_SOLID, look.color, 0};
  return ExtCreatePen(look.style, look.width, &brush, look.dashCount, look.dashCount == 0 ? nullptr : look.dashes.data());
}

}  // namespace

std::size_t PenLook::Hash::operator()(const PenLook& p) const {
  std::uint64_t h = (std::uint64_t{p.style} << 32 | p.color) * 0x9E3779B97F4A7C15u;
  h ^= (std::uint64_t{p.width} << 1 | (p.extended ? 1u : 0u)) + (h << 6) + (h >> 2);
  for (std::uint32_t i = 0; i < p.dashCount; ++i) h ^= p.dashes[i] + 0x9E3779B9u + (h << 6) + (h >> 2);
  return static_cast<std::size_t>(h);
}

GdiObjectPass::GdiObjectPass() {
  if (holder == nullptr) holder = this;
}

GdiObjectPass::~GdiObjectPass() {
  if (holder == this) holder = nullptr;
}

HBRUSH GdiObjectPass::SolidBrush(COLORREF color, gdiscope::GdiObject& owned) {
  const auto make = [color] { return CreateSolidBrush(color); };
  if (holder == nullptr) owned.reset(make());
  return static_cast<HBRUSH>(holder != nullptr ? holder->brushes_.Get(color, make) : owned.get());
}

HPEN GdiObjectPass::Pen(const PenLook& look, gdiscope::GdiObject& owned) {
  const auto make = [&look] { return MakePen(look); };
  if (holder == nullptr) owned.reset(make());
  return static_cast<HPEN>(holder != nullptr ? holder->pens_.Get(look, make) : owned.get());
}

}  // namespace kelvra
