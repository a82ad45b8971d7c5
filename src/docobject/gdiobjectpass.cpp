#include "docobject/gdiobjectpass.h"

namespace kelvra {

using namespace win32;

namespace {

// The pass open now on this thread, innermost first; none outside painting.
thread_local GdiObjectPass* openPass = nullptr;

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

GdiObjectPass::GdiObjectPass() : outer_(openPass) { openPass = this; }

GdiObjectPass::~GdiObjectPass() { openPass = outer_; }

HBRUSH GdiObjectPass::SolidBrush(COLORREF color, gdiscope::GdiObject& owned) {
  GdiObjectPass* pass = openPass;
  if (pass == nullptr) {
    owned.reset(CreateSolidBrush(color));
    return static_cast<HBRUSH>(owned.get());
  }
  while (pass->outer_ != nullptr) pass = pass->outer_;  // the outermost pass holds them
  for (const RecentBrush& r : pass->recentBrushes_)
    if (r.brush != nullptr && r.color == color) return r.brush;
  gdiscope::GdiObject& kept = pass->brushes_[color];
  if (!kept) kept.reset(CreateSolidBrush(color));
  const auto brush = static_cast<HBRUSH>(kept.get());
  if (brush != nullptr) pass->recentBrushes_[pass->nextBrush_++ % kRecent] = {color, brush};
  return brush;
}

HPEN GdiObjectPass::Pen(const PenLook& look, gdiscope::GdiObject& owned) {
  GdiObjectPass* pass = openPass;
  if (pass == nullptr) {
    owned.reset(MakePen(look));
    return static_cast<HPEN>(owned.get());
  }
  while (pass->outer_ != nullptr) pass = pass->outer_;
  for (const RecentPen& r : pass->recentPens_)
    if (r.pen != nullptr && r.look == look) return r.pen;
  gdiscope::GdiObject& kept = pass->pens_[look];
  if (!kept) kept.reset(MakePen(look));
  const auto pen = static_cast<HPEN>(kept.get());
  if (pen != nullptr) pass->recentPens_[pass->nextPen_++ % kRecent] = {look, pen};
  return pen;
}

}  // namespace kelvra
