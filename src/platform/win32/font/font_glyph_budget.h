#pragma once
// Internal to the software GDI's text code.
// One byte budget shared by the glyph caches of every face and size.
//
// Each cache counts what it holds into its budget. When a new glyph would pass the limit,
// the budget first frees what earlier emptyings left behind, then empties whole caches,
// least recently used first, and only then the cache being filled. Recency is kept per
// cache, not per glyph, so the lock-free hit path stays two loads: a cache is stamped
// when a text call starts reading it, with a clock that moves on at every new glyph.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace win32 {

class GlyphCache;

class GlyphBudget {
 public:
  // 64 MB: a glyph at usual screen sizes takes a few hundred bytes with its bookkeeping,
  // so this is some hundred thousand glyphs, far beyond what a document shows at once.
  static constexpr std::size_t kDefaultLimit = std::size_t{64} << 20;

  explicit GlyphBudget(std::size_t limit = kDefaultLimit) : limit_(limit) {}
  GlyphBudget(const GlyphBudget&) = delete;
  GlyphBudget& operator=(const GlyphBudget&) = delete;

  // The budget of the process's faces. Never destroyed, so faces closed at exit can
  // still count themselves out.
  static GlyphBudget& Process();

  std::size_t Limit() const { return limit_.load(std::memory_order_relaxed); }
  // Changes the limit and trims the caches to it at once.
  void SetLimit(std::size_t limit);
  // What all caches hold now, glyphs that emptyings left behind included. This stays
  // within the limit plus the glyph being added, except for emptied glyphs that text
  // calls running at the last trim were still reading (freed at the next trim).
  std::size_t HeldBytes() const { return held_.load(std::memory_order_relaxed); }

 private:
  friend class GlyphCache;

  void Register(const GlyphCache& cache);
  void Unregister(const GlyphCache& cache);
  std::uint64_t Now() const { return clock_.load(std::memory_order_relaxed); }
  void Tick() { clock_.fetch_add(1, std::memory_order_relaxed); }
  void Adjust(std::size_t before, std::size_t now) {
    held_.fetch_add(now - before, std::memory_order_relaxed);  // wraps to a subtraction
  }
  bool WouldPass(std::size_t incoming) const { return HeldBytes() + incoming > Limit(); }
  // Makes room for `incoming` bytes in `filling`, whose lock the caller holds.
  void MakeRoom(const GlyphCache& filling, std::size_t incoming);
  // With mutex_ held. Other caches are only tried (try_lock), so a thread filling one
  // cache never waits for another cache's lock while holding its own.
  void Trim(const GlyphCache* filling, std::size_t incoming);

  std::atomic<std::size_t> limit_;
  std::atomic<std::size_t> held_{0};
  std::atomic<std::uint64_t> clock_{1};
  std::mutex mutex_;                       // guards caches_; taken after a cache's lock
  std::vector<const GlyphCache*> caches_;  // not owned: each cache registers itself
};

}  // namespace win32
