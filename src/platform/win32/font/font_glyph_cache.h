#pragma once
// Internal to the software GDI's text code.
// The rendered glyphs of one face at one size, looked up by character without locks.
//
// Drawing a label asks for a handful of glyphs, thousands of times per frame, so the hit
// path is two atomic loads and no allocation: characters of the Basic Multilingual Plane
// go through a two-level table of 256 pages of 256 slots, filled on first use. Misses and
// the rare characters beyond U+FFFF take a mutex and render through the GlyphSource; a
// glyph is rendered once per glyph index while it is cached, so every character the face
// lacks shares its one missing-glyph image.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/win32/font/font_glyph_budget.h"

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

// The cache counts what it holds (glyphs, pages, bookkeeping) into a budget shared with
// the other faces and sizes (font_glyph_budget.h), which empties caches when the total
// would pass its limit. Emptied glyphs are freed once no reader that could still hold
// one is left: a reader that started before an emptying holds the freeing back until it
// ends, and nobody ever waits.
class GlyphCache {
 public:
  explicit GlyphCache(GlyphSource& source, GlyphBudget& budget = GlyphBudget::Process());
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Glyphs are read through a Reader, one per text call and thread: the glyphs it hands
  // out stay valid while it lives.
  class Reader {
   public:
    explicit Reader(const GlyphCache& cache);
    ~Reader() { cache_.readers_[slot_].fetch_sub(1, std::memory_order_seq_cst); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The glyph for a character; rendered on first use.
    const Glyph& Get(char32_t ch) const {
      if (ch < 0x10000) {
        if (const Page* page = cache_.pages_[ch >> 8].load(std::memory_order_acquire))
          if (const Glyph* g = page->slots[ch & 0xFF].load(std::memory_order_acquire)) return *g;
      }
      return cache_.Fill(ch);
    }

   private:
    const GlyphCache& cache_;
    unsigned slot_ = 0;
  };

  // What the cache holds now, the emptied glyphs not yet freed included.
  std::size_t HeldBytes() const { return held_.load(std::memory_order_relaxed); }

 private:
  friend class GlyphBudget;

  struct Page {
    std::array<std::atomic<const Glyph*>, 256> slots{};
  };
  using Glyphs = std::unordered_map<std::uint32_t, std::unique_ptr<Glyph>>;
  using Pages = std::vector<std::unique_ptr<Page>>;

  // What each stored thing takes from the heap: a glyph with its coverage, map node,
  // bucket and the allocator's headers; a page; a character's entry beyond U+FFFF.
  static std::size_t Size(const Glyph& g) { return sizeof(Glyph) + 80 + g.coverage.capacity(); }
  static constexpr std::size_t kPageSize = sizeof(Page) + 16;
  static constexpr std::size_t kBeyondBmpEntrySize = 48;

  const Glyph& Fill(char32_t ch) const;
  // The glyph published for a character, if any. With mutex_ held.
  const Glyph* Find(char32_t ch) const;
  // What storing the character (and its glyph, when newly rendered) adds.
  std::size_t Growth(char32_t ch, const Glyph* rendered) const;
  void Publish(char32_t ch, const Glyph* glyph) const;
  // These two run with mutex_ held. FreeRetired frees what the last emptying took out,
  // once no reader counted before it is left; false, changing nothing, while one is.
  // Retire empties the cache (freeing the previous batch first): its glyphs and pages are
  // unpublished and kept until the next FreeRetired.
  bool FreeRetired() const;
  bool Retire() const;
  // Brings held_ and the budget's total up to date after a change.
  void Recount() const;

  GlyphSource& source_;
  GlyphBudget& budget_;
  mutable std::array<std::atomic<Page*>, 256> pages_{};  // not owned: see ownedPages_
  // Readers count themselves in the slot of the emptying count they started under.
  mutable std::atomic<unsigned> epoch_{0};
  mutable std::array<std::atomic<int>, 2> readers_{};
  mutable std::atomic<std::uint64_t> lastUse_{0};  // the budget's clock when last read
  mutable std::atomic<std::size_t> held_{0};       // as counted into the budget
  mutable std::mutex mutex_;  // guards everything below and every call into source_
  mutable Pages ownedPages_;
  mutable Glyphs byIndex_;
  mutable std::unordered_map<char32_t, const Glyph*> beyondBmp_;
  mutable std::size_t bytes_ = 0;  // held in byIndex_ and ownedPages_
  // Emptied out, freed by the next FreeRetired.
  mutable Glyphs retired_;
  mutable Pages retiredPages_;
  mutable std::size_t retiredBytes_ = 0;
};

}  // namespace win32
