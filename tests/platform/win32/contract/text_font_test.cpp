// Font objects through the GDI calls: creation, what GetTextMetrics, GetTextFace and
// GetTextExtentPoint32 report (the reference GDI's numbers for DejaVu Sans), fallback,
// the default face and object lifetimes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/gdi.h"

using namespace win32;

namespace {

LOGFONTW Logical(const char16_t* face, LONG height, LONG weight = FW_NORMAL) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

// A memory DC with a font selected, undone at the end of the test.
class FontDc {
 public:
  explicit FontDc(const LOGFONTW& lf) : dc_(CreateCompatibleDC(nullptr)), font_(CreateFontIndirectW(&lf)) {
    old_ = SelectObject(dc_, font_);
  }
  ~FontDc() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  std::u16string Face() const {
    WCHAR name[LF_FACESIZE] = {};
    GetTextFaceW(dc_, LF_FACESIZE, name);
    return name;
  }
  SIZE Extent(const char16_t* s) const {
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32W(dc_, s, int(std::char_traits<char16_t>::length(s)), &size));
    return size;
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_ = nullptr;
};

TEST(TextFont, DejaVuSansMetricsAndExtents) {
  FontDc f(Logical(u"DejaVu Sans", -13));
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(f.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 15);
  EXPECT_EQ(tm.tmAscent, 12);
  EXPECT_EQ(tm.tmDescent, 3);
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_EQ(tm.tmExternalLeading, 0);
  EXPECT_EQ(tm.tmAveCharWidth, 7);
  EXPECT_EQ(tm.tmMaxCharWidth, 37);
  EXPECT_EQ(tm.tmWeight, 400);
  EXPECT_EQ(tm.tmItalic, 0);
  EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
  EXPECT_EQ(tm.tmPitchAndFamily, 0x27);  // variable pitch, vector, TrueType, swiss
  EXPECT_EQ(tm.tmFirstChar, 32);
  EXPECT_EQ(tm.tmDefaultChar, 31);
  EXPECT_EQ(tm.tmBreakChar, 32);
  EXPECT_EQ(tm.tmDigitizedAspectY, 96);

  const SIZE hello = f.Extent(u"Hello");
  EXPECT_EQ(hello.cx, 34);
  EXPECT_EQ(hello.cy, 15);
  const SIZE ag = f.Extent(u"Ag");
  EXPECT_EQ(ag.cx, 17);
  EXPECT_EQ(ag.cy, 15);
  const SIZE none = f.Extent(u"");
  EXPECT_EQ(none.cx, 0);
  EXPECT_EQ(none.cy, 0);  // no text is no line: 0 by 0
}

TEST(TextFont, StylesReportedInTheMetrics) {
  LOGFONTW lf = Logical(u"DejaVu Sans", -13, FW_BOLD);
  lf.lfItalic = TRUE;
  lf.lfUnderline = TRUE;
  lf.lfStrikeOut = TRUE;
  FontDc f(lf);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(f.dc(), &tm));
  EXPECT_EQ(tm.tmWeight, 700);
  EXPECT_EQ(tm.tmItalic, 255);
  EXPECT_EQ(tm.tmUnderlined, 255);
  EXPECT_EQ(tm.tmStruckOut, 255);
}

TEST(TextFont, TextFaceCountsTheTerminator) {
  FontDc f(Logical(u"DejaVu Sans", -13));
  EXPECT_EQ(GetTextFaceW(f.dc(), 0, nullptr), 12);  // "DejaVu Sans" and its terminator
  WCHAR name[LF_FACESIZE];
  EXPECT_EQ(GetTextFaceW(f.dc(), LF_FACESIZE, name), 12);
  EXPECT_EQ(std::u16string(name), u"DejaVu Sans");
  EXPECT_EQ(GetTextFaceW(f.dc(), 3, name), 3);  // cut to fit, still terminated
  EXPECT_EQ(std::u16string(name), u"De");
  EXPECT_EQ(GetTextFaceW(nullptr, LF_FACESIZE, name), 0);
}

TEST(TextFont, UnknownFaceFallsBackSilently) {
  FontDc unknown(Logical(u"Quite Unknown Face", -13));
  FontDc sans(Logical(u"sans-serif", -13));
  EXPECT_FALSE(unknown.Face().empty());
  EXPECT_NE(unknown.Face(), u"Quite Unknown Face");
  EXPECT_EQ(unknown.Face(), sans.Face());
  EXPECT_EQ(unknown.Extent(u"Hello").cx, sans.Extent(u"Hello").cx);
}

TEST(TextFont, TahomaIsInstalledWithTheApplicationFonts) {
  if (!std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf")) GTEST_SKIP() << "fonts-wine is not installed";
  FontDc f(Logical(u"Tahoma", -11));
  EXPECT_EQ(f.Face(), u"Tahoma");
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(f.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent, 11);
  EXPECT_EQ(f.Extent(u"Hello").cx, 27);
}

TEST(TextFont, CreateFontForms) {
  // CreateFontW and CreateFontIndirectA build the same logical font as the W form.
  HFONT w = CreateFontW(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, TRUE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"DejaVu Sans");
  LOGFONTA la{};
  la.lfHeight = -13;
  la.lfWeight = FW_BOLD;
  la.lfItalic = TRUE;
  la.lfStrikeOut = TRUE;
  la.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(la.lfFaceName, "DejaVu Sans");
  HFONT a = CreateFontIndirectA(&la);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(a, nullptr);
  LOGFONTW fromW{}, fromA{};
  ASSERT_EQ(GetObjectW(w, sizeof fromW, &fromW), int(sizeof fromW));
  ASSERT_EQ(GetObjectW(a, sizeof fromA, &fromA), int(sizeof fromA));
  // Every field alike, and the face name up to its terminator (what follows it is not
  // defined: real GDI leaves it as it was).
  EXPECT_EQ(std::memcmp(&fromW, &fromA, offsetof(LOGFONTW, lfFaceName)), 0);
  EXPECT_EQ(std::u16string(fromW.lfFaceName), u"DejaVu Sans");
  EXPECT_EQ(std::u16string(fromA.lfFaceName), u"DejaVu Sans");
  EXPECT_EQ(GetObjectType(w), OBJ_FONT);
  EXPECT_TRUE(DeleteObject(w));
  EXPECT_TRUE(DeleteObject(a));
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
  // A face name that fills the whole array is cut to LF_FACESIZE - 1 characters.
  LOGFONTW full{};
  for (WCHAR& c : full.lfFaceName) c = u'x';
  HFONT f = CreateFontIndirectW(&full);
  LOGFONTW back{};
  GetObjectW(f, sizeof back, &back);
#ifdef _WIN32
  EXPECT_EQ(back.lfFaceName[LF_FACESIZE - 1], u'x');  // real GDI keeps the name as it was given
#else
  EXPECT_EQ(back.lfFaceName[LF_FACESIZE - 1], 0);
#endif
  DeleteObject(f);
}

TEST(TextFont, FontsAreCountedAndFreed) {
  const int before = GdiLiveObjectCount();
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW lf = Logical(u"DejaVu Sans", -13);
  HFONT font = CreateFontIndirectW(&lf);
  EXPECT_EQ(GdiLiveObjectCount(), before + 2);
  HGDIOBJ old = SelectObject(dc, font);
  EXPECT_TRUE(TextOutW(dc, 0, 0, u"Hi", 2));
  // Deleted while selected: the DC keeps drawing with the font until it lets go (the
  // stand-in's handle dies at once).
  EXPECT_TRUE(DeleteObject(font));
#ifdef _WIN32
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);  // real GDI keeps the handle until the DC lets go
#else
  EXPECT_EQ(GetObjectType(font), 0u);
#endif
  SIZE s{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, u"Hello", 5, &s));
  EXPECT_EQ(s.cx, 34);
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_EQ(GdiLiveObjectCount(), before);
}

TEST(TextFont, StockFontsMeasure) {
  HDC dc = CreateCompatibleDC(nullptr);
  TEXTMETRICW tm{};
  EXPECT_TRUE(GetTextMetricsW(dc, &tm));  // SYSTEM_FONT, selected by default
  EXPECT_GT(tm.tmHeight, 0);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_TRUE(GetTextMetricsW(dc, &tm));
  EXPECT_GT(tm.tmAveCharWidth, 0);
  SIZE s{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, u"Hello", 5, &s));
  EXPECT_GT(s.cx, 0);
  EXPECT_FALSE(GetTextExtentPoint32W(dc, u"x", -1, &s));
#ifndef _WIN32
  // Wine reads and writes through null pointers here.
  EXPECT_FALSE(GetTextMetricsW(dc, nullptr));
  EXPECT_FALSE(GetTextExtentPoint32W(dc, nullptr, 2, &s));
#endif
  DeleteDC(dc);
}

// Draws and measures a run of texts in varying faces and sizes on a DC of its own,
// returning the widths.
std::vector<LONG> DrawAndMeasure(int seed) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 200;
  bi.bmiHeader.biHeight = -20;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bm);
  std::vector<LONG> widths;
  for (int round = 0; round < 20; ++round) {
    LOGFONTW lf = Logical(round % 2 ? u"DejaVu Sans" : u"DejaVu Serif", -10 - (round + seed) % 7);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    std::u16string text;
    for (int i = 0; i < 40; ++i) text += char16_t(u'!' + round * 3 + i);
    TextOutW(dc, 0, 0, text.c_str(), int(text.size()));
    SIZE s{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &s);
    widths.push_back(s.cx);
    SelectObject(dc, old);
    DeleteObject(font);
  }
  SelectObject(dc, oldBitmap);
  DeleteObject(bm);
  DeleteDC(dc);
  return widths;
}

TEST(TextFont, ThreadsShareFacesSafely) {
  // Each thread has its own DC and font objects, as documents drawn in parallel do; the
  // faces and glyph caches behind them are shared and filled concurrently.
  constexpr int kThreads = 6;
  std::vector<std::vector<LONG>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back([t, &got] { got[std::size_t(t)] = DrawAndMeasure(t); });
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(got[std::size_t(t)], DrawAndMeasure(t)) << "thread " << t;
}

}  // namespace
