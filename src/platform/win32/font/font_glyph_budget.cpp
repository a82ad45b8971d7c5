#include "platform/win32/font/font_glyph_budget.h"

#include <algorithm>
#include <utility>

#include "platform/win32/font/font_glyph_cache.h"

namespace win32 {

GlyphBudget& GlyphBudget::Process() {
  static GlyphBudget* const budget = new GlyphBudget();
  return *budget;
}

void GlyphBudget::SetLimit(std::size_t limit) {
  std::lock_guard lock(mutex_);
  limit_.store(limit, std::memory_order_relaxed);
  Trim(nullptr, 0);
}

void GlyphBudget::Register(const GlyphCache& cache) {
  std::lock_guard lock(mutex_);
  caches_.push_back(&cache);
}

void GlyphBudget::Unregister(const GlyphCache& cache) {
  std::lock_guard lock(mutex_);
  caches_.erase(std::find(caches_.begin(), caches_.end(), &cache));
  Adjust(cache.HeldBytes(), 0);
}

void GlyphBudget::MakeRoom(const GlyphCache& filling, std::size_t incoming) {
  std::lock_guard lock(mutex_);
  Trim(&filling, incoming);
}

void GlyphBudget::Trim(const GlyphCache* filling, std::size_t incoming) {
  const std::size_t limit = Limit();
  const auto fits = [&](std::size_t bound) { return HeldBytes() + incoming <= bound; };
  if (fits(limit)) return;

  // What earlier emptyings left behind costs no glyph: freed first, wherever no reader
  // can still hold it.
  if (filling) filling->FreeRetired();
  for (const GlyphCache* cache : caches_) {
    if (cache == filling || cache->HeldBytes() == 0) continue;
    const std::unique_lock lock(cache->mutex_, std::try_to_lock);
    if (lock) cache->FreeRetired();
  }
  if (fits(limit)) return;

  // Then whole caches, least recently read first, down to three quarters of the limit so
  // that a full budget is not trimmed again at every new glyph. A cache nobody reads now
  // is freed at once.
  std::vector<std::pair<std::uint64_t, const GlyphCache*>> byAge;
  for (const GlyphCache* cache : caches_)
    if (cache != filling && cache->HeldBytes() > 0) byAge.emplace_back(cache->lastUse_.load(std::memory_order_relaxed), cache);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [stamp, cache] : byAge) {
    if (fits(limit - limit / 4)) break;
    const std::unique_lock lock(cache->mutex_, std::try_to_lock);
    if (lock && cache->Retire()) cache->FreeRetired();
  }

  // The cache being filled was read last: it is emptied only when it alone is over.
  if (filling && !fits(limit)) filling->Retire();
}

}  // namespace win32
