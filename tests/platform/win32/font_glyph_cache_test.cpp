// The glyph cache: one render per glyph index, lock-free hits, safe under contention.
#include "platform/win32/font/font_glyph_cache.h"

#include <gtest/gtest.h>

#include <atomic>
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
  GlyphCache cache(source);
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
  GlyphCache cache(source);
  constexpr int kThreads = 8;
  std::vector<std::vector<const Glyph*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (char32_t ch = 0; ch < 0x3000; ++ch) seen[t].push_back(&cache.Get((ch * 7 + char32_t(t)) % 0x3000));
    });
  }
  for (auto& th : threads) th.join();
  for (char32_t ch = 0; ch < 0x3000; ++ch) {
    ASSERT_EQ(source.renders[source.GlyphIndex(ch)].load(), 1) << "character " << std::uint32_t(ch);
  }
  for (int t = 0; t < kThreads; ++t) {
    for (char32_t i = 0; i < 0x3000; ++i) {
      const char32_t ch = (i * 7 + char32_t(t)) % 0x3000;
      ASSERT_EQ(seen[t][i], &cache.Get(ch));
    }
  }
}

}  // namespace
}  // namespace win32
