#pragma once
// Internal to the software GDI's text code.
// The rendered glyphs of one face at one size, looked up by character without locks.
//
// Drawing a label asks for a handful of glyphs, thousands of times per frame, so the hit
// path is two atomic loads and no allocation: characters of the Basic Multilingual Plane
// go through a two-level table of 256 pages of 256 slots, filled on first use. Misses and
// the rare characters beyond U+FFFF take a mutex and render through the GlyphSource; a
// glyph is rendered once per glyph index, so every character the face lacks shares its
// one missing-glyph image.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace win32 {

// A glyph image: coverage 0..255 per pixel, rows top-down, pitch = width.
struct Glyph {
  int left = 0;     // columns from the pen position to the first bitmap column
  int top = 0;      // rows from the baseline up to the first bitmap row
  int width = 0;
  int height = 0;
  int advance = 0;  // pen movement in whole pixels
  std::vector<std::uint8_t> coverage;
};

// Where the cache gets glyphs from. Called with the cache's lock held, never concurrently.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual std::uint32_t GlyphIndex(char32_t ch) = 0;
  virtual Glyph Render(std::uint32_t glyphIndex) = 0;
};

class GlyphCache {
 public:
  explicit GlyphCache(GlyphSource& source) : source_(source) {}
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The glyph for a character; rendered on first use. Safe from any thread; the glyph
  // lives as long as the cache.
  const Glyph& Get(char32_t ch) const {
    if (ch < 0x10000) {
      if (const Page* page = pages_[ch >> 8].load(std::memory_order_acquire))
        if (const Glyph* g = page->slots[ch & 0xFF].load(std::memory_order_acquire)) return *g;
    }
    return Fill(ch);
  }

 private:
  struct Page {
    std::array<std::atomic<const Glyph*>, 256> slots{};
  };

  const Glyph& Fill(char32_t ch) const;

  GlyphSource& source_;
  mutable std::array<std::atomic<Page*>, 256> pages_{};  // not owned: see ownedPages_
  mutable std::mutex mutex_;  // guards everything below and every call into source_
  mutable std::vector<std::unique_ptr<Page>> ownedPages_;
  mutable std::unordered_map<std::uint32_t, std::unique_ptr<Glyph>> byIndex_;
  mutable std::unordered_map<char32_t, const Glyph*> beyondBmp_;
};

}  // namespace win32
