// The glyph cache: one render per glyph index, lock-free hits, safe under contention.
#include "platform/win32/font/font_glyph_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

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

// Asked for ever new glyphs, the cache stays within twice its budget and keeps handing
// out the right glyphs; what it emptied out is rendered again.
TEST(GlyphCache, StaysWithinItsBudget) {
  LargeSource source;
  constexpr std::size_t kBudget = 64 * 1024;
  GlyphCache glyphs(source, kBudget);
  std::size_t most = 0;
  for (char32_t ch = 0; ch < 5000; ++ch) {
    const GlyphCache::Reader cache(glyphs);
    ASSERT_EQ(cache.Get(ch).coverage[100], std::uint8_t(ch)) << std::uint32_t(ch);
    most = std::max(most, glyphs.HeldBytes());
  }
  EXPECT_LE(most, 2 * kBudget + 2048);
  EXPECT_GE(most, kBudget);  // it did fill up
  const int before = source.renders.load();
  const GlyphCache::Reader cache(glyphs);
  EXPECT_EQ(cache.Get(0).coverage[0], 0);  // long since emptied out: rendered again
  EXPECT_EQ(source.renders.load(), before + 1);
}

// A reader that started before an emptying keeps its glyphs: the emptying after it waits
// for it to end, while other threads go on reading new glyphs (under the sanitizers a
// glyph freed too early shows as a use after free).
TEST(GlyphCache, AReaderKeepsItsGlyphsWhileOthersEmptyTheCache) {
  LargeSource source;
  GlyphCache glyphs(source, 16 * 1024);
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

}  // namespace
}  // namespace win32
