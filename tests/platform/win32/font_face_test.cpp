// The font engine on the installed fonts: matching, metrics and advances against the
// numbers the reference GDI reports for the same faces and sizes.
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <string>

#include "platform/win32/font/font_cache.h"
#include "platform/win32/font/font_face.h"
#include "platform/win32/font/font_glyph_budget.h"
#include "platform/win32/font/font_match.h"
#include "support/sanitizer.h"

namespace win32 {
namespace {

constexpr const char16_t* kPangram = u"The quick brown fox jumps over the lazy dog 0123456789";
constexpr const char16_t* kSymbols = u"WAVE Typo: ~!@#$%^&*()_+{}|<>?,./;[]";

std::shared_ptr<const FontFace> Open(const char* face, int height, int weight = 400, bool italic = false,
                                     bool antialiased = true) {
  FontRequest r;
  r.face = face;
  r.height = height;
  r.weight = weight;
  r.italic = italic;
  r.antialiased = antialiased;
  return OpenFont(r);
}

bool HaveApplicationFonts() {
  return std::filesystem::exists(std::string(kApplicationFontFolder) + "/tahoma.ttf");
}

// One face and size with the metrics and advances the reference reports for it.
struct MetricsCase {
  const char* face;
  int height, weight;
  int tmHeight, ascent, descent, internal, ave, max;
  long hello, pangram, symbols;
};

void ExpectMatchesReference(const MetricsCase& c) {
  SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + " " + std::to_string(c.weight));
  auto face = Open(c.face, c.height, c.weight);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->Family(), c.face);
  const FontMetrics& m = face->Metrics();
  EXPECT_EQ(m.height, c.tmHeight);
  EXPECT_EQ(m.ascent, c.ascent);
  EXPECT_EQ(m.descent, c.descent);
  EXPECT_EQ(m.internalLeading, c.internal);
  EXPECT_EQ(m.aveCharWidth, c.ave);
  EXPECT_EQ(m.maxCharWidth, c.max);
  EXPECT_EQ(m.weight, c.weight);
  EXPECT_EQ(face->Advance(u"Hello"), c.hello);
  EXPECT_EQ(face->Advance(kPangram), c.pangram);
  EXPECT_EQ(face->Advance(kSymbols), c.symbols);
}

TEST(FontFace, MetricsAndExtentsMatchTheReference) {
  const MetricsCase cases[] = {
      {"DejaVu Sans", -47, 400, 55, 44, 11, 8, 24, 132, 119, 1378, 997},
      {"DejaVu Sans", -32, 400, 38, 30, 8, 5, 16, 90, 82, 932, 678},
      {"DejaVu Sans", -13, 400, 15, 12, 3, 2, 7, 37, 34, 377, 274},
      {"DejaVu Sans", -8, 400, 9, 7, 2, 1, 4, 23, 20, 237, 173},
      {"DejaVu Sans", 10, 400, 10, 8, 2, 1, 5, 25, 25, 276, 200},
      {"DejaVu Sans", 16, 400, 16, 13, 3, 2, 7, 39, 37, 410, 298},
      {"DejaVu Sans", -13, 700, 15, 12, 3, 2, 7, 40, 37, 425, 300},
      {"DejaVu Serif", -37, 400, 43, 34, 9, 6, 19, 106, 100, 1101, 799},
      {"DejaVu Serif", -21, 700, 25, 20, 5, 4, 12, 56, 63, 682, 483},
      {"DejaVu Sans Mono", -13, 400, 15, 12, 3, 2, 8, 17, 40, 432, 288},
      {"DejaVu Sans Mono", -13, 700, 15, 12, 3, 2, 8, 15, 40, 432, 288},
  };
  for (const MetricsCase& c : cases) ExpectMatchesReference(c);
}

TEST(FontFace, TahomaIsTheApplicationFontsTahoma) {
  if (!HaveApplicationFonts()) GTEST_SKIP() << "fonts-wine is not installed";
  // These widths come from the face's hinted outlines; its embedded bitmaps would give
  // "Hello" 23 pixels at -11 instead of 27.
  const MetricsCase cases[] = {
      {"Tahoma", -32, 400, 39, 32, 7, 7, 19, 46, 70, 831, 623},
      {"Tahoma", -11, 400, 13, 11, 2, 2, 7, 16, 27, 294, 215},
      {"Tahoma", 19, 400, 19, 16, 3, 3, 10, 23, 38, 433, 317},
      {"Tahoma", 31, 400, 31, 26, 5, 5, 16, 38, 57, 679, 510},
      {"Tahoma", -13, 700, 16, 13, 3, 3, 9, 20, 34, 384, 292},
  };
  for (const MetricsCase& c : cases) ExpectMatchesReference(c);
}

TEST(FontFace, UnknownFaceFallsBackToTheDefaultSansSerif) {
  auto unknown = Open("No Such Face Anywhere", -13);
  auto sans = Open("sans-serif", -13);
  ASSERT_TRUE(unknown);
  ASSERT_TRUE(sans);
  EXPECT_EQ(unknown->Family(), sans->Family());
  EXPECT_EQ(unknown.get(), sans.get());  // same file and size: one shared face
  EXPECT_EQ(unknown->Advance(u"Hello"), sans->Advance(u"Hello"));
}

// A face no font object holds is closed once enough other requests were made, also when
// many requests name it (every unknown family falls back to the same face).
TEST(FontFace, FacesNoFontHoldsAreClosedEvenWhenManyRequestsShareThem) {
  std::weak_ptr<const FontFace> shared;
  for (int i = 0; i < 100; ++i) {
    const auto face = Open(("No Such Face " + std::to_string(i)).c_str(), -37);
    ASSERT_TRUE(face);
    if (i > 0) {
      ASSERT_EQ(face.get(), shared.lock().get());
    }
    shared = face;
  }
  for (int i = 0; i < 300; ++i) Open("DejaVu Sans", -100 - i);  // other requests, held by nobody
  EXPECT_TRUE(shared.expired());
}

// Besides its glyphs (counted in the glyph budget), a face drawn at a large size keeps
// only FreeType's fixed working memory, no copy of the last big glyph it rendered.
TEST(FontFace, KeepsLittleBesideTheGlyphsItCounts) {
  if (kelvra::test::kUnderSanitizer) GTEST_SKIP() << "the sanitizer keeps its own heap";
  const auto face = Open("DejaVu Sans", -613);
  ASSERT_TRUE(face);
  const std::size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
  const std::size_t countedBefore = GlyphBudget::Process().HeldBytes();
  {
    const GlyphCache::Reader glyphs = face->Glyphs();
    ASSERT_GT(glyphs.Get(U'W').coverage.size(), 200'000u);
  }
  const std::size_t heap = mallinfo2().uordblks + mallinfo2().hblkhd - heapBefore;
  const std::size_t counted = GlyphBudget::Process().HeldBytes() - countedBefore;
  EXPECT_LT(heap, counted + 64 * 1024) << "counted " << counted;
}

TEST(FontFace, MissingStylesAreSynthesized) {
  if (!HaveApplicationFonts()) GTEST_SKIP() << "fonts-wine is not installed";
  // Tahoma has no italic: the regular outlines are slanted, widths stay.
  auto regular = Open("Tahoma", -13);
  auto italic = Open("Tahoma", -13, 400, true);
  ASSERT_TRUE(regular && italic);
  EXPECT_TRUE(italic->Metrics().italic);
  EXPECT_FALSE(regular->Metrics().italic);
  EXPECT_EQ(italic->Advance(u"Hello"), regular->Advance(u"Hello"));
  EXPECT_NE(italic->Glyphs().Get('l').coverage, regular->Glyphs().Get('l').coverage);
  // Symbol has no bold: strokes widen and each glyph moves the pen one more pixel.
  // Its characters sit at U+F020..U+F0FF and are reached by their byte values.
  auto plain = Open("Symbol", -13);
  auto bold = Open("Symbol", -13, 700);
  ASSERT_TRUE(plain && bold);
  EXPECT_EQ(bold->Family(), "Symbol");
  EXPECT_EQ(plain->Metrics().weight, 400);
  EXPECT_EQ(bold->Metrics().weight, 700);
  EXPECT_FALSE(plain->Glyphs().Get('a').coverage.empty());
  EXPECT_EQ(bold->Advance(u"abcd"), plain->Advance(u"abcd") + 4);
}

TEST(FontFace, GreyLevelsFollowTheFacesSizeTable) {
  if (!HaveApplicationFonts()) GTEST_SKIP() << "fonts-wine is not installed";
  // Tahoma asks for no grey levels up to 16 pixels per em: small text stays crisp.
  const auto twoLevel = [](const FontFace& f) {
    const GlyphCache::Reader glyphs = f.Glyphs();
    for (std::uint8_t v : glyphs.Get('e').coverage)
      if (v != 0 && v != 255) return false;
    return true;
  };
  auto small = Open("Tahoma", -11);
  auto large = Open("Tahoma", -24);
  ASSERT_TRUE(small && large);
  EXPECT_TRUE(twoLevel(*small));
  EXPECT_FALSE(twoLevel(*large));
}

TEST(FontFace, GreyAndTwoLevelGlyphs) {
  auto grey = Open("DejaVu Sans", -13);
  auto mono = Open("DejaVu Sans", -13, 400, false, false);
  ASSERT_TRUE(grey && mono);
  ASSERT_NE(grey.get(), mono.get());
  bool intermediate = false;
  const GlyphCache::Reader greyGlyphs = grey->Glyphs(), monoGlyphs = mono->Glyphs();
  for (std::uint8_t v : greyGlyphs.Get('o').coverage) intermediate |= v != 0 && v != 255;
  EXPECT_TRUE(intermediate);
  for (std::uint8_t v : monoGlyphs.Get('o').coverage) ASSERT_TRUE(v == 0 || v == 255);
  // Both qualities measure alike, so switching quality never moves text.
  EXPECT_EQ(grey->Advance(kPangram), mono->Advance(kPangram));
  // 'H' stands on the baseline: 9 rows above it at this size, starting one column in.
  const Glyph& h = monoGlyphs.Get('H');
  EXPECT_EQ(h.top, 9);
  EXPECT_EQ(h.height, 9);
  EXPECT_EQ(h.left, 1);
  EXPECT_EQ(h.advance, 10);
  int stem = 0;  // the left stem of the two-level 'H' is one pixel wide
  while (stem < h.width && h.coverage[std::size_t(1 * h.width + stem)] == 255) ++stem;
  EXPECT_EQ(stem, 1);
  // A space has an advance and nothing to draw.
  EXPECT_TRUE(monoGlyphs.Get(' ').coverage.empty());
  EXPECT_GT(monoGlyphs.Get(' ').advance, 0);
}

TEST(FontFace, SurrogatesAndMissingCharacters) {
  auto face = Open("DejaVu Sans", -13);
  ASSERT_TRUE(face);
  // A pair is one character; a lone surrogate and an unmapped character both show the
  // face's missing glyph.
  const std::u16string pair = u"\U0001D400";  // a character DejaVu Sans does not have
  std::size_t i = 0;
  EXPECT_EQ(NextCodePoint(pair, i), U'\U0001D400');
  EXPECT_EQ(i, 2u);
  const std::u16string lone = u"\xD800x";
  i = 0;
  EXPECT_EQ(NextCodePoint(lone, i), char32_t(0xD800));
  EXPECT_EQ(i, 1u);
  const GlyphCache::Reader glyphs = face->Glyphs();
  const Glyph& missing = glyphs.Get(0xE0F0);  // private use: not in the face
  EXPECT_EQ(&glyphs.Get(0xD800), &missing);
  EXPECT_EQ(&glyphs.Get(U'\U0001D400'), &missing);
  EXPECT_EQ(face->Advance(pair), missing.advance);
}

}  // namespace
}  // namespace win32
