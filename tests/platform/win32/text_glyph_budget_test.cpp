// Text drawn through the public calls in many faces and sizes: the glyphs of all of them
// stay within the process's one glyph budget, and emptying caches changes no pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/win32/font/font_glyph_budget.h"
#include "platform/win32/gdi.h"
#include "support/gdi_canvas.h"

namespace win32 {
namespace {

// Sets the process's glyph budget for one test and puts the usual one back.
class ProcessGlyphLimit {
 public:
  explicit ProcessGlyphLimit(std::size_t limit) { GlyphBudget::Process().SetLimit(limit); }
  ~ProcessGlyphLimit() { GlyphBudget::Process().SetLimit(GlyphBudget::kDefaultLimit); }
  ProcessGlyphLimit(const ProcessGlyphLimit&) = delete;
  ProcessGlyphLimit& operator=(const ProcessGlyphLimit&) = delete;
};

struct Style {
  const char16_t* face;
  int weight;
  BYTE quality;
};
constexpr Style kStyles[] = {
    {u"DejaVu Sans", FW_NORMAL, ANTIALIASED_QUALITY},
    {u"DejaVu Serif", FW_BOLD, NONANTIALIASED_QUALITY},
};
constexpr int kSmallest = 6, kLargest = 40;
constexpr std::u16string_view kText = u"Kelvra glyphs 0123456789 AVWay";

constexpr int LineHeight(int size) { return size + size / 2; }

constexpr int CanvasHeight() {
  int height = 0;
  for (int size = kSmallest; size <= kLargest; ++size) height += LineHeight(size);
  return height * int(std::size(kStyles));
}

// Each style at every size from kSmallest to kLargest pixels, one line each, into a
// canvas of their lines; `afterEach` runs after every line.
template <class AfterEach>
void DrawAllSizes(kelvra::test::GdiCanvas& canvas, AfterEach afterEach) {
  canvas.Fill(kelvra::test::GdiCanvas::RGB_WHITE);
  SetBkMode(canvas.dc(), TRANSPARENT);
  int y = 0;
  for (const Style& style : kStyles) {
    for (int size = kSmallest; size <= kLargest; ++size) {
      const HFONT font = CreateFontW(-size, 0, 0, 0, style.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, style.quality, DEFAULT_PITCH, style.face);
      const HGDIOBJ old = SelectObject(canvas.dc(), font);
      ASSERT_TRUE(TextOutW(canvas.dc(), 2, y, kText.data(), int(kText.size())));
      SelectObject(canvas.dc(), old);
      DeleteObject(font);
      y += LineHeight(size);
      afterEach();
    }
  }
}

constexpr int kCanvasWidth = 900;
constexpr int kCanvasHeight = CanvasHeight();

TEST(TextGlyphBudget, ManyFacesAndSizesStayWithinTheProcessBudgetAndDrawTheSamePixels) {
  kelvra::test::GdiCanvas roomy(kCanvasWidth, kCanvasHeight);
  std::size_t allGlyphs = 0;
  {
    const ProcessGlyphLimit limit(GlyphBudget::kDefaultLimit);
    DrawAllSizes(roomy, [] {});
    allGlyphs = GlyphBudget::Process().HeldBytes();
  }

  // A budget a fraction of what all those glyphs take: caches are emptied all along.
  constexpr std::size_t kLimit = 96 * 1024;
  ASSERT_GT(allGlyphs, 4 * kLimit);
  kelvra::test::GdiCanvas tight(kCanvasWidth, kCanvasHeight);
  std::size_t most = 0;
  {
    const ProcessGlyphLimit limit(kLimit);
    DrawAllSizes(tight, [&most] { most = std::max(most, GlyphBudget::Process().HeldBytes()); });
  }
  // One glyph of the largest size and its page of slots at most above the limit.
  EXPECT_LE(most, kLimit + 8 * 1024);
  const std::vector<COLORREF> drawn = roomy.Colors();
  EXPECT_NE(std::count(drawn.begin(), drawn.end(), COLORREF(0)), 0);
  EXPECT_TRUE(tight.Colors() == drawn);
}

}  // namespace
}  // namespace win32
