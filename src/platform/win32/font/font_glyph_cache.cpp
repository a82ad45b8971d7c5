#include "platform/win32/font/font_glyph_cache.h"

#include <utility>

namespace win32 {

GlyphCache::GlyphCache(GlyphSource& source, GlyphBudget& budget) : source_(source), budget_(budget) {
  budget_.Register(*this);
}

// No reader is left when a cache goes, so everything it holds can be freed.
GlyphCache::~GlyphCache() { budget_.Unregister(*this); }

GlyphCache::Reader::Reader(const GlyphCache& cache) : cache_(cache) {
  // Counted under the emptying count read before and after: an emptying in between
  // would have seen no count of this reader, so it counts itself again under the new one.
  for (;;) {
    const unsigned epoch = cache_.epoch_.load(std::memory_order_seq_cst);
    slot_ = epoch & 1u;
    cache_.readers_[slot_].fetch_add(1, std::memory_order_seq_cst);
    if (cache_.epoch_.load(std::memory_order_seq_cst) == epoch) break;
    cache_.readers_[slot_].fetch_sub(1, std::memory_order_seq_cst);
  }
  // Stamped for the budget's choice of what to empty; written only when the clock moved.
  const std::uint64_t now = cache_.budget_.Now();
  if (cache_.lastUse_.load(std::memory_order_relaxed) != now) cache_.lastUse_.store(now, std::memory_order_relaxed);
}

const Glyph* GlyphCache::Find(char32_t ch) const {
  if (ch < 0x10000) {
    const Page* page = pages_[ch >> 8].load(std::memory_order_relaxed);
    return page ? page->slots[ch & 0xFF].load(std::memory_order_relaxed) : nullptr;
  }
  const auto it = beyondBmp_.find(ch);
  return it != beyondBmp_.end() ? it->second : nullptr;
}

std::size_t GlyphCache::Growth(char32_t ch, const Glyph* rendered) const {
  const std::size_t glyph = rendered ? Size(*rendered) : 0;
  if (ch >= 0x10000) return glyph + kBeyondBmpEntrySize;
  return pages_[ch >> 8].load(std::memory_order_relaxed) ? glyph : glyph + kPageSize;
}

void GlyphCache::Publish(char32_t ch, const Glyph* glyph) const {
  if (ch >= 0x10000) {
    beyondBmp_.emplace(ch, glyph);
    return;
  }
  Page* page = pages_[ch >> 8].load(std::memory_order_relaxed);
  if (!page) {
    page = ownedPages_.emplace_back(std::make_unique<Page>()).get();
    bytes_ += kPageSize;
    pages_[ch >> 8].store(page, std::memory_order_release);
  }
  page->slots[ch & 0xFF].store(glyph, std::memory_order_release);
}

void GlyphCache::Recount() const {
  const std::size_t now = bytes_ + beyondBmp_.size() * kBeyondBmpEntrySize + retiredBytes_;
  budget_.Adjust(held_.exchange(now, std::memory_order_relaxed), now);
}

bool GlyphCache::FreeRetired() const {
  // Readers counted under the previous emptying count may still hold glyphs of the
  // previous emptying or of now; those counted under the current one hold none of the
  // previous emptying's (it unpublished them before moving the count on).
  const unsigned epoch = epoch_.load(std::memory_order_relaxed);
  if (readers_[(epoch + 1) & 1u].load(std::memory_order_seq_cst) != 0) return false;
  retired_ = Glyphs();
  retiredPages_ = Pages();
  retiredBytes_ = 0;
  Recount();
  return true;
}

bool GlyphCache::Retire() const {
  // With the previous batch freed, no reader of the previous count is left, so new
  // readers can count in its slot.
  if (!FreeRetired()) return false;
  retired_ = std::exchange(byIndex_, Glyphs());
  retiredPages_ = std::exchange(ownedPages_, Pages());
  retiredBytes_ = std::exchange(bytes_, 0);
  for (std::atomic<Page*>& page : pages_) page.store(nullptr, std::memory_order_relaxed);
  beyondBmp_ = {};  // read under the lock only, so freed at once
  epoch_.store(epoch_.load(std::memory_order_relaxed) + 1, std::memory_order_seq_cst);
  Recount();
  return true;
}

const Glyph& GlyphCache::Fill(char32_t ch) const {
  std::lock_guard lock(mutex_);
  // Another thread may have filled the slot while this one waited for the lock.
  if (const Glyph* known = Find(ch)) return *known;

  const std::uint32_t index = source_.GlyphIndex(ch);
  std::unique_ptr<Glyph> rendered;
  if (!byIndex_.contains(index)) rendered = std::make_unique<Glyph>(source_.Render(index));
  budget_.Tick();
  if (const std::size_t growth = Growth(ch, rendered.get()); budget_.WouldPass(growth)) {
    budget_.MakeRoom(*this, growth);
    // Emptying this cache took the glyph of another character with the same index along.
    if (!rendered && !byIndex_.contains(index)) rendered = std::make_unique<Glyph>(source_.Render(index));
  }

  const Glyph* glyph = nullptr;
  if (rendered) {
    bytes_ += Size(*rendered);
    glyph = byIndex_.emplace(index, std::move(rendered)).first->second.get();
  } else {
    glyph = byIndex_.find(index)->second.get();
  }
  Publish(ch, glyph);
  Recount();
  return *glyph;
}

}  // namespace win32
