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

// The cache keeps at most about its byte budget of glyphs (coverage and bookkeeping).
// A glyph that would pass it first empties the cache, so a face asked for ever new
// characters or sizes of huge glyphs stays bounded: the emptied glyphs are freed at the
// next emptying, once no reader that could still hold one is left (a reader that started
// before it holds the emptying back until it ends). At most twice the budget, plus the
// glyphs one long-running reader keeps, is held at any time.
class GlyphCache {
 public:
  static constexpr std::size_t kDefaultByteBudget = std::size_t{64} << 20;

  explicit GlyphCache(GlyphSource& source, std::size_t byteBudget = kDefaultByteBudget)
      : source_(source), budget_(byteBudget) {}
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

  // What the cache holds now, the glyphs waiting to be freed included.
  std::size_t HeldBytes() const;

 private:
  struct Page {
    std::array<std::atomic<const Glyph*>, 256> slots{};
  };
  using Glyphs = std::unordered_map<std::uint32_t, std::unique_ptr<Glyph>>;

  const Glyph& Fill(char32_t ch) const;
  // Empties the cache when no reader of the previous emptying's time is left; false,
  // changing nothing, when one is.
  bool Empty() const;
  static std::size_t Size(const Glyph& g) { return sizeof(Glyph) + 64 + g.coverage.capacity(); }

  GlyphSource& source_;
  const std::size_t budget_;
  mutable std::array<std::atomic<Page*>, 256> pages_{};  // not owned: see ownedPages_
  // Readers count themselves in the slot of the emptying count they started under.
  mutable std::atomic<unsigned> epoch_{0};
  mutable std::array<std::atomic<int>, 2> readers_{};
  mutable std::mutex mutex_;  // guards everything below and every call into source_
  mutable std::vector<std::unique_ptr<Page>> ownedPages_;
  mutable Glyphs byIndex_;
  mutable std::unordered_map<char32_t, const Glyph*> beyondBmp_;
  mutable std::size_t bytes_ = 0;        // held in byIndex_
  mutable Glyphs retired_;               // emptied out, freed at the next emptying
  mutable std::size_t retiredBytes_ = 0;
};

}  // namespace win32
