// Drawing text: placement by alignment (judged by the box of the drawn pixels, with the
// reference GDI's boxes for the same calls), origins, clipping, opaque cells, lines, the
// current position and every pixel format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "support/gdi_canvas.h"

using namespace win32;
using kelvra::test::GdiCanvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A DejaVu Sans font of character height 13 selected into a canvas for one test.
class TextCanvas {
 public:
  explicit TextCanvas(int w = 100, int h = 60, int bits = 32, BYTE quality = NONANTIALIASED_QUALITY,
                      bool underline = false, bool strike = false)
      : canvas_(w, h, bits) {
    font_ = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, underline, strike, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, u"DejaVu Sans");
    old_ = SelectObject(canvas_.dc(), font_);
    SetBkMode(canvas_.dc(), TRANSPARENT);
  }
  ~TextCanvas() {
    SelectObject(canvas_.dc(), old_);
    DeleteObject(font_);
  }
  HDC dc() const { return canvas_.dc(); }
  GdiCanvas& canvas() { return canvas_; }

  // The half-open box of pixels that are not `background`; empty when there are none.
  RECT Box(COLORREF background = kWhite) const {
    RECT r{canvas_.width(), canvas_.height(), 0, 0};
    const std::vector<COLORREF> px = canvas_.Colors();
    for (int y = 0; y < canvas_.height(); ++y)
      for (int x = 0; x < canvas_.width(); ++x)
        if (px[std::size_t(y * canvas_.width() + x)] != background) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
  }
  int Count(COLORREF colour) const {
    int n = 0;
    for (COLORREF c : canvas_.Colors()) n += c == colour;
    return n;
  }

 private:
  GdiCanvas canvas_;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

void ExpectBox(const RECT& got, LONG l, LONG t, LONG r, LONG b) {
  EXPECT_EQ(got.left, l);
  EXPECT_EQ(got.top, t);
  EXPECT_EQ(got.right, r);
  EXPECT_EQ(got.bottom, b);
}

TEST(TextDraw, EachAlignmentPlacesTheTextLikeTheReference) {
  // "Ag" is 17 pixels wide; its ink starts at the pen, 'A' rises 9 rows above the
  // baseline and 'g' hangs 3 below it (the cell's descent).
  struct Case {
    const char* name;
    UINT align;
    RECT box;
  };
  const Case cases[] = {
      {"left top", TA_LEFT | TA_TOP, {40, 33, 56, 45}},
      {"center top", TA_CENTER | TA_TOP, {32, 33, 48, 45}},
      {"right top", TA_RIGHT | TA_TOP, {23, 33, 39, 45}},
      {"left baseline", TA_LEFT | TA_BASELINE, {40, 21, 56, 33}},
      {"center baseline", TA_CENTER | TA_BASELINE, {32, 21, 48, 33}},
      {"right baseline", TA_RIGHT | TA_BASELINE, {23, 21, 39, 33}},
      {"left bottom", TA_LEFT | TA_BOTTOM, {40, 18, 56, 30}},
      {"center bottom", TA_CENTER | TA_BOTTOM, {32, 18, 48, 30}},
      {"right bottom", TA_RIGHT | TA_BOTTOM, {23, 18, 39, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextCanvas t;
    SetTextAlign(t.dc(), c.align);
    ASSERT_TRUE(TextOutW(t.dc(), 40, 30, u"Ag", 2));
    ExpectBox(t.Box(), c.box.left, c.box.top, c.box.right, c.box.bottom);
  }
}

TEST(TextDraw, OriginsMoveTheText) {
  TextCanvas t;
  SetViewportOrgEx(t.dc(), 10, 5, nullptr);
  SetWindowOrgEx(t.dc(), 4, -2, nullptr);  // device = logical - window + viewport
  TextOutW(t.dc(), 30, 20, u"Ag", 2);
  ExpectBox(t.Box(), 30 + 6, 20 + 7 + 3, 30 + 6 + 16, 20 + 7 + 15);
}

TEST(TextDraw, ClippedTextIsUnclippedTextMasked) {
  // ETO_CLIPPED, a DC clip and both at once: each must equal the free drawing with the
  // pixels outside the allowed rectangle left white.
  TextCanvas free;
  SetTextColor(free.dc(), RGB(200, 0, 0));
  ExtTextOutW(free.dc(), 10, 10, 0, nullptr, u"Hello", 5, nullptr);
  const std::vector<COLORREF> whole = free.canvas().Colors();
  struct Case {
    const char* name;
    RECT eto;      // ETO_CLIPPED rectangle (logical), or empty for none
    RECT dcClip;   // IntersectClipRect (logical), or empty for none
    RECT allowed;  // what may change (device)
  };
  const Case cases[] = {
      {"eto", {14, 12, 30, 20}, {}, {14, 12, 30, 20}},
      {"dc clip", {}, {20, 0, 100, 18}, {20, 0, 100, 18}},
      {"both", {14, 12, 30, 20}, {20, 0, 100, 18}, {20, 12, 30, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextCanvas t;
    SetTextColor(t.dc(), RGB(200, 0, 0));
    if (c.dcClip.right > 0) IntersectClipRect(t.dc(), c.dcClip.left, c.dcClip.top, c.dcClip.right, c.dcClip.bottom);
    const bool eto = c.eto.right > 0;
    ExtTextOutW(t.dc(), 10, 10, eto ? ETO_CLIPPED : 0, eto ? &c.eto : nullptr, u"Hello", 5, nullptr);
    SelectClipRgn(t.dc(), nullptr);  // GetPixel reads only inside the clip
    const std::vector<COLORREF> got = t.canvas().Colors();
    int inside = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 100; ++x) {
        const bool in = x >= c.allowed.left && x < c.allowed.right && y >= c.allowed.top && y < c.allowed.bottom;
        const COLORREF want = in ? whole[std::size_t(y * 100 + x)] : kWhite;
        ASSERT_EQ(got[std::size_t(y * 100 + x)], want) << "at " << x << "," << y;
        inside += in && want != kWhite;
      }
    EXPECT_GT(inside, 10);  // the clip did not just remove everything
  }
}

TEST(TextDraw, OpaqueBackgroundFillsTheCell) {
  TextCanvas t;
  SetBkMode(t.dc(), OPAQUE);
  SetBkColor(t.dc(), RGB(0, 255, 0));
  SetTextAlign(t.dc(), TA_LEFT | TA_BASELINE);
  TextOutW(t.dc(), 60, 40, u"Ag", 2);
  // The cell: the advance width by tmHeight, ascent above the baseline.
  ExpectBox(t.Box(), 60, 28, 77, 43);
  EXPECT_EQ(t.Count(RGB(0, 255, 0)) + t.Count(RGB(0, 0, 0)), 17 * 15);

  // ETO_OPAQUE fills its rectangle even in transparent mode; clipped, the cell stays in it.
  TextCanvas e;
  SetBkColor(e.dc(), RGB(0, 0, 255));
  const RECT r{5, 5, 40, 12};
  ExtTextOutW(e.dc(), 10, 10, ETO_OPAQUE | ETO_CLIPPED, &r, u"Hello", 5, nullptr);
  ExpectBox(e.Box(), 5, 5, 40, 12);
  // Nothing but the rectangle and an empty string: still filled.
  TextCanvas n;
  SetBkColor(n.dc(), RGB(0, 0, 255));
  EXPECT_TRUE(ExtTextOutW(n.dc(), 0, 0, ETO_OPAQUE, &r, u"", 0, nullptr));
  EXPECT_EQ(n.Count(RGB(0, 0, 255)), 35 * 7);
}

TEST(TextDraw, UnderlineAndStrikeoutRows) {
  // At (2, 2) with TA_TOP the baseline row is 14; the reference draws the underline on
  // that row and the strike-out three rows above it, as wide as the text.
  {
    TextCanvas t(100, 60, 32, NONANTIALIASED_QUALITY, true, false);
    TextOutW(t.dc(), 2, 2, u"..", 2);
    std::string row;
    for (int x = 0; x < 20; ++x) row += t.canvas().At(x, 14) == 0 ? '#' : '.';
    EXPECT_EQ(row, "..########..........");
  }
  {
    TextCanvas t(100, 60, 32, NONANTIALIASED_QUALITY, false, true);
    TextOutW(t.dc(), 2, 2, u"..", 2);
    std::string row;
    for (int x = 0; x < 20; ++x) row += t.canvas().At(x, 11) == 0 ? '#' : '.';
    EXPECT_EQ(row, "..########..........");
  }
}

TEST(TextDraw, UpdateCpMovesTheCurrentPosition) {
  TextCanvas t;
  POINT p{};
  MoveToEx(t.dc(), 5, 30, nullptr);
  SetTextAlign(t.dc(), TA_LEFT | TA_TOP | TA_UPDATECP);
  TextOutW(t.dc(), 0, 0, u"Ag", 2);  // drawn at the current position, which moves on
  GetCurrentPositionEx(t.dc(), &p);
  EXPECT_EQ(p.x, 22);
  EXPECT_EQ(p.y, 30);
  ExpectBox(t.Box(), 5, 33, 21, 45);
  SetTextAlign(t.dc(), TA_RIGHT | TA_TOP | TA_UPDATECP);
  MoveToEx(t.dc(), 70, 0, nullptr);
  TextOutW(t.dc(), 0, 0, u"Ag", 2);
  GetCurrentPositionEx(t.dc(), &p);
  EXPECT_EQ(p.x, 53);  // to the left end of right-aligned text
  SetTextAlign(t.dc(), TA_CENTER | TA_TOP | TA_UPDATECP);
  TextOutW(t.dc(), 0, 0, u"Ag", 2);
  GetCurrentPositionEx(t.dc(), &p);
  EXPECT_EQ(p.x, 53);  // centred text leaves it alone
}

TEST(TextDraw, EveryPixelFormatGetsTheTextColour) {
  // Two-level text on each depth covers the same pixels with the text colour (indexed
  // depths hold black and white exactly).
  TextCanvas reference;
  TextOutW(reference.dc(), 3, 3, u"Hello", 5);
  const int inked = reference.Count(RGB(0, 0, 0));
  ASSERT_GT(inked, 40);
  for (int bits : {1, 4, 8, 16, 24}) {
    SCOPED_TRACE(bits);
    TextCanvas t(100, 60, bits);
    TextOutW(t.dc(), 3, 3, u"Hello", 5);
    EXPECT_EQ(t.Count(RGB(0, 0, 0)), inked);
    ExpectBox(t.Box(), reference.Box().left, reference.Box().top, reference.Box().right, reference.Box().bottom);
  }
}

TEST(TextDraw, GreyTextBlendsTheTextColour) {
  TextCanvas t(100, 60, 32, DEFAULT_QUALITY);
  SetTextColor(t.dc(), RGB(0, 0, 255));
  TextOutW(t.dc(), 2, 2, u"Hello", 5);
  int full = 0, partial = 0;
  for (COLORREF c : t.canvas().Colors()) {
    if (c == kWhite) continue;
    // Blue over white: red and green fall together, blue stays full.
    EXPECT_EQ(GetBValue(c), 255);
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    (c == RGB(0, 0, 255) ? full : partial)++;
  }
  EXPECT_GT(full, 10);
  EXPECT_GT(partial, 10);
  // The grey text stays within the cell of the same call.
  const RECT box = t.Box();
  EXPECT_GE(box.left, 2);
  EXPECT_GE(box.top, 2);
  EXPECT_LE(box.right, 2 + 34);
  EXPECT_LE(box.bottom, 2 + 15);
}

TEST(TextDraw, AdvancesFromDx) {
  TextCanvas t;
  const INT dx[] = {20, 20};
  ExtTextOutW(t.dc(), 10, 10, 0, nullptr, u"ll", 2, dx);
  // Two one-pixel stems 20 apart instead of 3.
  const RECT box = t.Box();
  EXPECT_EQ(box.right - box.left, 21);
}

TEST(TextDraw, BadArgumentsFail) {
  TextCanvas t;
  EXPECT_FALSE(TextOutW(nullptr, 0, 0, u"x", 1));
#ifndef _WIN32
  EXPECT_FALSE(TextOutW(t.dc(), 0, 0, nullptr, 3));  // Wine reads through the null text
#endif
  EXPECT_FALSE(TextOutW(t.dc(), 0, 0, u"x", -1));
  EXPECT_TRUE(TextOutW(t.dc(), 0, 0, nullptr, 0));
  EXPECT_EQ(t.Box().right, 0);  // nothing drawn
}

}  // namespace
