// Text placed by the alignment codes, checked by where the drawn text's box lies: each
// drawing is compared with the same text drawn by TextOutW at the reference point the
// code names, so the glyph shapes do not matter, only the placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "platform/vcl/font.h"
#include "support/gdi_canvas.h"

namespace kelvra {
namespace {

using namespace win32;
using test::GdiCanvas;

// The smallest rectangle holding every pixel that is not white; empty when none is.
vcl::TRect InkBox(const GdiCanvas& canvas) {
  // Starts inside out, with left and top at their largest and right and bottom at 0, so the first
  // inked pixel sets all four sides. Right and bottom are exclusive: a single pixel at (5, 7)
  // gives (5, 7, 6, 8).
  vcl::TRect box(canvas.width(), canvas.height(), 0, 0);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.At(x, y) == GdiCanvas::RGB_WHITE) continue;
      box = vcl::TRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                       std::max<int>(box.bottom, y + 1));
    }
  }
  // A blank canvas leaves the inside-out start value, which depends on the canvas size; returning
  // the default rectangle makes all blank results equal.
  return box.IsEmpty() ? vcl::TRect() : box;
}

// Boxes are compared as text so that a failed check prints both sets of coordinates.
std::string Describe(const vcl::TRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// Measures the height of a character cell, ascent plus descent, which is also the step from one
// line to the next in the expected positions. Only metrics are read, so a canvas of one pixel will
// do.
int TextHeight(vcl::TFont& font) {
  GdiCanvas canvas(1, 1);
  SelectObject(canvas.dc(), font.Handle());
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc(), &tm);
  // The font object owns its handle, so it is taken out of the device context before the canvas
  // goes.
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  return tm.tmHeight;
}

// One piece of text drawn plainly: at (x, y) with the given alignment.
struct Line {
  int x, y;
  UINT align;
  std::u16string text;
};

// Draws the lines straight through GDI, without PaintText, and returns the box of their combined
// ink. It must use the same font and canvas size as the painting it is compared with.
vcl::TRect ReferenceBox(vcl::TFont& font, const std::vector<Line>& lines, int width, int height) {
  GdiCanvas canvas(width, height);
  const HGDIOBJ old = SelectObject(canvas.dc(), font.Handle());
  // In the opaque mode a line would fill its whole cell with the background colour and could wipe
  // out ink of a neighbouring line.
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), vcl::ColorToRGB(font.Color()));
  for (const Line& l : lines) {
    SetTextAlign(canvas.dc(), l.align);
    // The length is in UTF-16 units, so a surrogate pair counts as two.
    TextOutW(canvas.dc(), l.x, l.y, reinterpret_cast<LPCWSTR>(l.text.data()), static_cast<int>(l.text.size()));
  }
  SelectObject(canvas.dc(), old);
  return InkBox(canvas);
}

// A new canvas for each call keeps ink from earlier drawings out of the box. The font is always
// given here, so no element is needed.
vcl::TRect PaintedBox(vcl::TFont& font, bool multiLine, const std::u16string& text, std::uint8_t alignment,
                      double zoom, const vcl::TRect& r, int width, int height) {
  GdiCanvas canvas(width, height);
  PaintText(nullptr, canvas.dc(), &font, multiLine, vcl::WideString(text), alignment, zoom, r);
  return InkBox(canvas);
}

class PaintTextTest : public testing::Test {
 protected:
  void SetUp() override {
    font.SetName("Tahoma");
    font.SetSize(10);
    h = TextHeight(font);
  }
  vcl::TFont font;
  int h = 0;
  const vcl::TRect r{10, 8, 110, 58};  // L, T, R, B
  // Leaves 10 pixels free to the right of r and 8 below it, as there are to the left and above, so
  // text placed outside r still shows up in the box.
  static constexpr int kWidth = 120, kHeight = 66;
};

TEST_F(PaintTextTest, EachAlignmentCodePlacesTheTextAtItsReferencePoint) {
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  // Drawing is by the top of the cell, so centring down takes off the height first: with h at 16,
  // (8 + 58 - 16) / 2 = 25.
  const int cx = (L + R) / 2, my = (T + B - h) / 2;
  const UINT left = TA_LEFT | TA_TOP, center = TA_CENTER | TA_TOP, right = TA_RIGHT | TA_TOP;
  struct Case {
    std::uint8_t code;
    Line at;
  };
  // Codes 0 to 8 run row by row: code % 3 chooses left, centre or right, and code / 3 top, middle
  // or bottom. Text at an edge keeps 2 pixels away from it, while centred text has no margin. With
  // h at 16 the bottom row starts at 58 - 16 - 2 = 40.
  const Case cases[] = {
      {0, {L + 2, T + 2, left, u"Hg"}},      {1, {cx, T + 2, center, u"Hg"}},
      {2, {R - 2, T + 2, right, u"Hg"}},     {3, {L + 2, my, left, u"Hg"}},
      {4, {cx, my, center, u"Hg"}},          {5, {R - 2, my, right, u"Hg"}},
      {6, {L + 2, B - h - 2, left, u"Hg"}},  {7, {cx, B - h - 2, center, u"Hg"}},
      {8, {R - 2, B - h - 2, right, u"Hg"}},
      {200, {L + 2, T + 2, left, u"Hg"}},  // codes outside 0..9 are drawn as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << int{c.code});
    const vcl::TRect painted = PaintedBox(font, false, u"Hg", c.code, 1.0, r, kWidth, kHeight);
    const vcl::TRect expected = ReferenceBox(font, {c.at}, kWidth, kHeight);
    // Two blank canvases would compare equal, so the reference must have ink for the comparison to
    // mean anything.
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_EQ(Describe(painted), Describe(expected));
  }
}

TEST_F(PaintTextTest, VerticalCodeStacksCharactersCentredBothWays) {
  const int cx = (r.left + r.right) / 2;
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> characters;
  };
  // The expected split is by visible character, not by UTF-16 unit: the second text has four units
  // but three characters, the third has three units but two. Counting units would put the stack
  // too high and separate the accent from its letter.
  const Case cases[] = {
      {"plain", u"AB", {u"A", u"B"}},
      {"combining mark stays with its letter", u"A\u0301BC", {u"A\u0301", u"B", u"C"}},
      {"surrogate pair is one character", u"\U0001D400B", {u"\U0001D400", u"B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.characters.size());
    // The stack is centred as a whole: two characters with h at 16 start at (8 + 58 - 32) / 2 =
    // 17, and the second stands at 33.
    const int first = (r.top + r.bottom - n * h) / 2;
    std::vector<Line> lines;
    for (int i = 0; i < n; ++i) lines.push_back({cx, first + i * h, TA_CENTER | TA_TOP, c.characters[i]});
    const vcl::TRect painted = PaintedBox(font, false, c.text, TextAlign::Vertical, 1.0, r, kWidth, kHeight);
    EXPECT_EQ(Describe(painted), Describe(ReferenceBox(font, lines, kWidth, kHeight)));
  }
}

TEST_F(PaintTextTest, MultiLineTextSplitsAtLineFeeds) {
  const int x = r.left + 2, y = r.top + 2;
  const UINT left = TA_LEFT | TA_TOP;
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<Line> lines;
  };
  // An empty piece draws nothing but still moves down one line, so in the second case "cd" starts
  // two heights below "ab".
  const Case cases[] = {
      {"two pieces", u"ab\ncd", {{x, y, left, u"ab"}, {x, y + h, left, u"cd"}}},
      {"empty middle piece keeps its line", u"ab\n\ncd", {{x, y, left, u"ab"}, {x, y + 2 * h, left, u"cd"}}},
      {"trailing line feed", u"ab\n", {{x, y, left, u"ab"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vcl::TRect painted = PaintedBox(font, true, c.text, TextAlign::LeftTop, 1.0, r, kWidth, kHeight);
    EXPECT_EQ(Describe(painted), Describe(ReferenceBox(font, c.lines, kWidth, kHeight)));
  }
  // Single-line drawing does not split: the line feed goes to TextOutW with the rest, which
  // draws it as the face's missing glyph.
  EXPECT_EQ(Describe(PaintedBox(font, false, u"ab\ncd", TextAlign::LeftTop, 1.0, r, kWidth, kHeight)),
            Describe(ReferenceBox(font, {{x, y, left, u"ab\ncd"}}, kWidth, kHeight)));
}

// The text runs on far past a box only 20 pixels wide. The right and bottom of the ink box are
// exclusive, so they may equal the rectangle's own but not pass them.
TEST_F(PaintTextTest, ClippedToTheRectangle) {
  const vcl::TRect small(10, 8, 30, 20);
  const vcl::TRect painted = PaintedBox(font, false, u"Wide text that runs on", TextAlign::LeftTop, 1.0, small,
                                        kWidth, kHeight);
  ASSERT_FALSE(painted.IsEmpty());
  EXPECT_GE(painted.left, small.left);
  EXPECT_GE(painted.top, small.top);
  EXPECT_LE(painted.right, small.right);
  EXPECT_LE(painted.bottom, small.bottom);
}

TEST_F(PaintTextTest, ZoomScalesTheFontForTheCallOnly) {
  vcl::TFont doubled;
  doubled.Assign(&font);
  doubled.SetSize(20);
  // Measured from a real 20-point font, because rounding can make its cell differ from twice the
  // height at 10 points.
  const int h2 = TextHeight(doubled);
  const vcl::TRect painted = PaintedBox(font, false, u"Hg", TextAlign::CenterMiddle, 2.0, r, kWidth, kHeight);
  // The centred code has no edge margin, so this comparison depends on the font's size alone.
  const Line at{(r.left + r.right) / 2, (r.top + r.bottom - h2) / 2, TA_CENTER | TA_TOP, u"Hg"};
  EXPECT_EQ(Describe(painted), Describe(ReferenceBox(doubled, {at}, kWidth, kHeight)));
  EXPECT_EQ(font.Size(), 10);

  // A font given by a pixel height that no point size gives back exactly keeps it.
  font.SetHeight(-14);
  // Called only for its effect on the font. At 96 dots per inch a height of -14 is 10.5 points;
  // putting the font back through a whole point size would give -13 or -15.
  PaintedBox(font, false, u"Hg", TextAlign::LeftTop, 0.75, r, kWidth, kHeight);
  EXPECT_EQ(font.Height(), -14);
}

TEST_F(PaintTextTest, DrawsInTheFontColourWithTheElementsFontByDefault) {
  class Owner : public KvDocObject {
   public:
    vcl::TFont* GetFont() override { return &font; }
    vcl::TFont font;
  };
  class TextField : public KvDocText {
   public:
    explicit TextField(KvDocObject* owner) : KvDocText(owner, ElementKind::Label, 0, 0, 0, 10, 10) {}
    void DesignPaint(KvDocSheet*, HDC, const TViewStatus&, bool, bool, int, bool) override {}
  };
  Owner owner;
  owner.font.SetColor(vcl::clRed);
  TextField field(&owner);
  GdiCanvas canvas(kWidth, kHeight);
  // With no font passed, the drawing falls back on the field's font, which is the owner's red one
  // since the field was given none of its own.
  PaintText(&field, canvas.dc(), nullptr, false, vcl::WideString(u"HH"), TextAlign::LeftTop, 1.0, r);
  const vcl::TRect box = InkBox(canvas);
  ASSERT_FALSE(box.IsEmpty());
  bool red = false;
  for (int y = box.top; y < box.bottom; ++y) {
    // One pure red pixel is enough, so blended pixels at the edges of the letters do no harm.
    for (int x = box.left; x < box.right; ++x) red = red || canvas.At(x, y) == RGB(255, 0, 0);
  }
  EXPECT_TRUE(red);
}

// The text goes on whatever lies behind it: a device context set to paint an opaque
// background in white still shows the green behind the letters.
TEST_F(PaintTextTest, DrawsTransparentlyOverWhatIsBehind) {
  GdiCanvas canvas(kWidth, kHeight);
  canvas.Fill(RGB(0, 255, 0));
  // Both settings are made before the call, so a routine that kept the caller's mode would leave a
  // white box that the count below finds.
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), RGB(255, 255, 255));
  PaintText(nullptr, canvas.dc(), &font, false, vcl::WideString(u"Hg"), TextAlign::LeftTop, 1.0, r);
  int ink = 0, white = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF c = canvas.At(x, y);
      ink += c != RGB(0, 255, 0);
      white += c == RGB(255, 255, 255);
    }
  }
  EXPECT_GT(ink, 0) << "the text was drawn";
  EXPECT_EQ(white, 0) << "no background box behind the text";
  EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE) << "the mode is given back";
}

}  // namespace
}  // namespace kelvra
