#include "platform/win32/font/font_glyph_cache.h"

namespace win32 {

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
  auto& stored = byIndex_[index];
  if (!stored) stored = std::make_unique<Glyph>(source_.Render(index));
  const Glyph* glyph = stored.get();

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
