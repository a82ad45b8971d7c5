// The glyph cache: one render per glyph index, lock-free hits, safe under contention,
// and one budget for the glyphs of all faces and sizes.
#include "platform/win32/font/font_glyph_cache.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "support/sanitizer.h"

namespace win32 {
namespace {

// Maps every character to its own index except that letters share by case, and counts
// how often each index is rendered.
class CountingSource : public GlyphSource {
 public:
  std::uint32_t GlyphIndex(char32_t ch) override { return (ch >= 'a' && ch <= 'z') ? ch - 32 : ch; }
  Glyph Render(std::uint32_t index) override {
    renders[index % renders.size()].fetch_add(1);
    Glyph g;
    g.advance = int(index % 17);
    g.width = 1;
    g.height = 1;
    g.coverage = {std::uint8_t(index)};
    return g;
  }
  std::vector<std::atomic<int>> renders = std::vector<std::atomic<int>>(0x20000);
};

TEST(GlyphCache, RendersEachGlyphIndexOnce) {
  CountingSource source;
  GlyphCache glyphs(source);
  const GlyphCache::Reader cache(glyphs);
  const Glyph& upper = cache.Get('A');
  EXPECT_EQ(&cache.Get('a'), &upper);  // same index: the same stored glyph
  EXPECT_EQ(&cache.Get('A'), &upper);
  EXPECT_EQ(source.renders['A'].load(), 1);
  // Beyond the Basic Multilingual Plane the map path keeps the same promise.
  const Glyph& emoji = cache.Get(U'\U0001F600');
  EXPECT_EQ(&cache.Get(U'\U0001F600'), &emoji);
  EXPECT_EQ(source.renders[0x1F600 % 0x20000].load(), 1);
  EXPECT_EQ(emoji.coverage[0], std::uint8_t(0x1F600 & 0xFF));
}

TEST(GlyphCache, ConcurrentReadersSeeOneGlyphPerCharacter) {
  CountingSource source;
  GlyphCache glyphs(source);
  constexpr int kThreads = 8;
  std::vector<std::vector<const Glyph*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const GlyphCache::Reader cache(glyphs);
      for (char32_t ch = 0; ch < 0x3000; ++ch) seen[t].push_back(&cache.Get((ch * 7 + char32_t(t)) % 0x3000));
    });
  }
  for (auto& th : threads) th.join();
  for (char32_t ch = 0; ch < 0x3000; ++ch) {
    ASSERT_EQ(source.renders[source.GlyphIndex(ch)].load(), 1) << "character " << std::uint32_t(ch);
  }
  const GlyphCache::Reader cache(glyphs);
  for (int t = 0; t < kThreads; ++t) {
    for (char32_t i = 0; i < 0x3000; ++i) {
      const char32_t ch = (i * 7 + char32_t(t)) % 0x3000;
      ASSERT_EQ(seen[t][i], &cache.Get(ch));
    }
  }
}

// Glyphs of 1 KiB each, rendered with their index in every byte.
class LargeSource : public GlyphSource {
 public:
  std::uint32_t GlyphIndex(char32_t ch) override { return ch; }
  Glyph Render(std::uint32_t index) override {
    ++renders;
    Glyph g;
    g.width = 32;
    g.height = 32;
    g.coverage.assign(1024, std::uint8_t(index));
    return g;
  }
  std::atomic<int> renders{0};
};

// What one more glyph of LargeSource may add on top of a budget's limit: the glyph and
// the page of slots it is published in.
constexpr std::size_t kOneGlyphOver = 4096;

// Asked for ever new glyphs, the cache stays within its budget and keeps handing out the
// right glyphs; what it emptied out is rendered again.
TEST(GlyphCache, StaysWithinItsBudget) {
  LargeSource source;
  constexpr std::size_t kBudget = 64 * 1024;
  GlyphBudget budget(kBudget);
  GlyphCache glyphs(source, budget);
  std::size_t most = 0;
  for (char32_t ch = 0; ch < 5000; ++ch) {
    const GlyphCache::Reader cache(glyphs);
    ASSERT_EQ(cache.Get(ch).coverage[100], std::uint8_t(ch)) << std::uint32_t(ch);
    most = std::max(most, budget.HeldBytes());
  }
  EXPECT_LE(most, kBudget + kOneGlyphOver);
  EXPECT_GE(most, kBudget * 3 / 4);  // it did fill up
  EXPECT_EQ(budget.HeldBytes(), glyphs.HeldBytes());
  const int before = source.renders.load();
  const GlyphCache::Reader cache(glyphs);
  EXPECT_EQ(cache.Get(0).coverage[0], 0);  // long since emptied out: rendered again
  EXPECT_EQ(source.renders.load(), before + 1);
}

// Many faces and sizes share one budget: the total stays within it however many caches
// are filled, each cache's count adds up to the total, and a cache that goes takes its
// count along.
TEST(GlyphCache, ManyCachesShareOneBudget) {
  constexpr std::size_t kBudget = 256 * 1024;
  GlyphBudget budget(kBudget);
  std::vector<std::unique_ptr<LargeSource>> sources;
  std::vector<std::unique_ptr<GlyphCache>> caches;
  std::size_t most = 0;
  for (int c = 0; c < 100; ++c) {  // 100 caches of 40 glyphs of 1 KiB: 16 times the budget
    sources.push_back(std::make_unique<LargeSource>());
    caches.push_back(std::make_unique<GlyphCache>(*sources.back(), budget));
    for (char32_t ch = 'A'; ch < 'A' + 40; ++ch) {
      const GlyphCache::Reader cache(*caches.back());
      ASSERT_EQ(cache.Get(ch).coverage[5], std::uint8_t(ch));
      most = std::max(most, budget.HeldBytes());
    }
  }
  EXPECT_LE(most, kBudget + kOneGlyphOver);
  std::size_t sum = 0;
  for (const auto& cache : caches) sum += cache->HeldBytes();
  EXPECT_EQ(sum, budget.HeldBytes());
  caches.erase(caches.begin() + 50, caches.end());
  sum = 0;
  for (const auto& cache : caches) sum += cache->HeldBytes();
  EXPECT_EQ(sum, budget.HeldBytes());
  // A lower limit trims at once.
  budget.SetLimit(16 * 1024);
  EXPECT_LE(budget.HeldBytes(), 16u * 1024);
  caches.clear();
  EXPECT_EQ(budget.HeldBytes(), 0u);
}

// The caches emptied to make room are the least recently read: a face drawn between all
// the others keeps its glyph while faces drawn once are emptied, and characters beyond
// U+FFFF are counted too (each one costs a map entry, even when it shares its glyph).
TEST(GlyphCache, TheLeastRecentlyReadCachesAreEmptiedFirst) {
  GlyphBudget budget(64 * 1024);
  LargeSource hotSource;
  GlyphCache hot(hotSource, budget);
  std::vector<std::unique_ptr<LargeSource>> sources;
  std::vector<std::unique_ptr<GlyphCache>> cold;
  for (int c = 0; c < 30; ++c) {
    {
      const GlyphCache::Reader cache(hot);
      ASSERT_EQ(cache.Get('h').coverage[0], std::uint8_t('h'));
    }
    sources.push_back(std::make_unique<LargeSource>());
    cold.push_back(std::make_unique<GlyphCache>(*sources.back(), budget));
    const GlyphCache::Reader cache(*cold.back());
    for (char32_t ch = 'a'; ch < 'a' + 10; ++ch) ASSERT_EQ(cache.Get(ch).coverage[9], std::uint8_t(ch));
  }
  EXPECT_EQ(hotSource.renders.load(), 1);
  EXPECT_EQ(cold.front()->HeldBytes(), 0u);
  EXPECT_GT(cold.back()->HeldBytes(), 0u);

  class MissingGlyphs : public GlyphSource {
   public:
    std::uint32_t GlyphIndex(char32_t) override { return 0; }
    Glyph Render(std::uint32_t) override {
      Glyph g;
      g.width = g.height = 1;
      g.coverage = {7};
      return g;
    }
  } missing;
  GlyphCache rare(missing, budget);
  for (char32_t ch = 0x20000; ch < 0x30000; ++ch) {
    const GlyphCache::Reader cache(rare);
    ASSERT_EQ(cache.Get(ch).coverage.at(0), 7);  // also right after an emptying for its entry
  }
  EXPECT_LE(budget.HeldBytes(), budget.Limit());
}

// What a cache counts into its budget is what it takes from the heap: glyphs, the pages
// of slots they are published in, and the map entries of characters beyond U+FFFF.
TEST(GlyphCache, CountsWhatItHolds) {
  if (kelvra::test::kUnderSanitizer) GTEST_SKIP() << "the sanitizer keeps its own heap";
  class Source : public GlyphSource {
   public:
    explicit Source(int side) : side_(side) {}
    std::uint32_t GlyphIndex(char32_t ch) override { return ch >= 0x10000 ? 0 : ch; }
    Glyph Render(std::uint32_t) override {
      Glyph g;
      g.width = g.height = side_;
      g.coverage.assign(std::size_t(side_ * side_), 1);
      return g;
    }

   private:
    int side_;
  };
  struct Case {
    const char* what;
    int side;  // of each glyph, in pixels
    char32_t first, step;
    int count;
  };
  const Case cases[] = {
      {"glyphs of 1 KiB", 32, 'A', 1, 2000},
      {"small glyphs on a page each", 4, 0x100, 0x100, 255},
      {"characters beyond U+FFFF sharing one glyph", 0, 0x10000, 1, 20000},
  };
  for (const Case& c : cases) {
    GlyphBudget budget(std::size_t{1} << 30);
    Source source(c.side);
    {
      GlyphCache glyphs(source, budget);
      const std::size_t heapEmpty = mallinfo2().uordblks;
      {
        const GlyphCache::Reader cache(glyphs);
        for (int i = 0; i < c.count; ++i) cache.Get(c.first + char32_t(i) * c.step);
      }
      const double heap = double(mallinfo2().uordblks - heapEmpty);
      EXPECT_GE(double(glyphs.HeldBytes()), 0.8 * heap) << c.what;
      EXPECT_LE(double(glyphs.HeldBytes()), 2.0 * heap) << c.what;
    }
    EXPECT_EQ(budget.HeldBytes(), 0u) << c.what;
  }
}

// A reader that started before an emptying keeps its glyphs: the emptying after it waits
// for it to end, while other threads go on reading new glyphs (under the sanitizers a
// glyph freed too early shows as a use after free).
TEST(GlyphCache, AReaderKeepsItsGlyphsWhileOthersEmptyTheCache) {
  LargeSource source;
  GlyphBudget budget(16 * 1024);
  GlyphCache glyphs(source, budget);
  const GlyphCache::Reader early(glyphs);
  const Glyph& kept = early.Get('k');
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&glyphs, t] {
      for (char32_t ch = 0; ch < 3000; ++ch) {
        const GlyphCache::Reader cache(glyphs);
        const char32_t c = 0x1000 + ch * 4 + char32_t(t);
        ASSERT_EQ(cache.Get(c).coverage[7], std::uint8_t(c));
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(kept.coverage[1023], std::uint8_t('k'));
  EXPECT_EQ(kept.coverage.size(), 1024u);
}

// Filling other faces empties a face that another thread is reading: each text call
// keeps the glyphs it was given until it ends, also those emptied out in between.
TEST(GlyphCache, AReaderKeepsItsGlyphsWhileOtherFacesEmptyItsCache) {
  GlyphBudget budget(32 * 1024);  // less than one face of 40 glyphs: each fill empties all
  constexpr int kEmptyings = 20;
  LargeSource readSource;
  GlyphCache read(readSource, budget);
  std::atomic<bool> filling{true}, reading{false};
  std::thread reader([&] {
    std::vector<const Glyph*> got(26);
    for (; filling.load(); reading.store(true)) {
      const GlyphCache::Reader cache(read);
      for (char32_t ch = 'a'; ch <= 'z'; ++ch) got[ch - 'a'] = &cache.Get(ch);
      for (char32_t ch = 'a'; ch <= 'z'; ++ch) ASSERT_EQ(got[ch - 'a']->coverage[1000], std::uint8_t(ch));
    }
  });
  std::vector<std::thread> fillers;
  for (int t = 0; t < 3; ++t) {
    fillers.emplace_back([&] {
      while (!reading.load()) std::this_thread::yield();
      // Until the read face was emptied often enough; how soon depends on how the
      // threads are scheduled, so the bound is a time far beyond what it takes.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (readSource.renders.load() < kEmptyings * 26 && std::chrono::steady_clock::now() < giveUp) {
        LargeSource source;
        GlyphCache other(source, budget);
        const GlyphCache::Reader cache(other);
        for (char32_t ch = 0; ch < 40; ++ch) ASSERT_EQ(cache.Get(ch).coverage[3], std::uint8_t(ch));
      }
    });
  }
  for (auto& th : fillers) th.join();
  filling.store(false);
  reader.join();
  EXPECT_GE(readSource.renders.load(), kEmptyings * 26);  // it was emptied while being read
}

}  // namespace
}  // namespace win32
