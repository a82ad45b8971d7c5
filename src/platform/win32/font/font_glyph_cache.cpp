#include "platform/win32/font/font_glyph_cache.h"

namespace win32 {

GlyphCache::~GlyphCache() = default;

GlyphCache::Reader::Reader(const GlyphCache& cache) : cache_(cache) {
  // Counted under the emptying count read before and after: an emptying in between
  // would have seen no count of this reader, so it counts itself again under the new one.
  for (;;) {
    const unsigned epoch = cache_.epoch_.load(std::memory_order_seq_cst);
    slot_ = epoch & 1u;
    cache_.readers_[slot_].fetch_add(1, std::memory_order_seq_cst);
    if (cache_.epoch_.load(std::memory_order_seq_cst) == epoch) return;
    cache_.readers_[slot_].fetch_sub(1, std::memory_order_seq_cst);
  }
}

std::size_t GlyphCache::HeldBytes() const {
  std::lock_guard lock(mutex_);
  return bytes_ + retiredBytes_;
}

bool GlyphCache::Empty() const {
  // Readers counted under the previous emptying count may still hold glyphs of the
  // previous emptying or of now; those counted under the current one hold none of the
  // previous emptying's. So with none of the former left, that batch can go, the current
  // glyphs become the next batch, and new readers count in the other slot.
  const unsigned epoch = epoch_.load(std::memory_order_relaxed);
  if (readers_[(epoch + 1) & 1u].load(std::memory_order_seq_cst) != 0) return false;
  retired_ = std::move(byIndex_);
  retiredBytes_ = bytes_;
  byIndex_.clear();
  bytes_ = 0;
  for (const std::unique_ptr<Page>& page : ownedPages_)
    for (std::atomic<const Glyph*>& slot : page->slots) slot.store(nullptr, std::memory_order_relaxed);
  beyondBmp_.clear();
  epoch_.store(epoch + 1, std::memory_order_seq_cst);
  return true;
}

const Glyph& GlyphCache::Fill(char32_t ch) const {
  std::lock_guard lock(mutex_);
  // Another thread may have filled the slot while this one waited for the lock.
  Page* page = nullptr;
  if (ch < 0x10000) {
    page = pages_[ch >> 8].load(std::memory_order_acquire);
    if (page)
      if (const Glyph* g = page->slots[ch & 0xFF].load(std::memory_order_acquire)) return *g;
  } else if (auto it = beyondBmp_.find(ch); it != beyondBmp_.end()) {
    return *it->second;
  }

  const std::uint32_t index = source_.GlyphIndex(ch);
  const Glyph* glyph = nullptr;
  if (auto it = byIndex_.find(index); it != byIndex_.end()) {
    glyph = it->second.get();
  } else {
    auto rendered = std::make_unique<Glyph>(source_.Render(index));
    const std::size_t size = Size(*rendered);
    if (bytes_ > 0 && bytes_ + size > budget_) {
      if (Empty() && ch < 0x10000) page = pages_[ch >> 8].load(std::memory_order_acquire);
    }
    bytes_ += size;
    glyph = byIndex_.emplace(index, std::move(rendered)).first->second.get();
  }

  if (ch < 0x10000) {
    if (!page) {
      page = ownedPages_.emplace_back(std::make_unique<Page>()).get();
      pages_[ch >> 8].store(page, std::memory_order_release);
    }
    page->slots[ch & 0xFF].store(glyph, std::memory_order_release);
  } else {
    beyondBmp_.emplace(ch, glyph);
  }
  return *glyph;
}

}  // namespace win32
