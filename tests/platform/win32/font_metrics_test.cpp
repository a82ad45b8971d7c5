// GDI's metric rules on plain table values: the sizes of two real faces, checked against
// what the reference GDI reports for them.
#include "platform/win32/font/font_metrics.h"

#include <gtest/gtest.h>

#include <climits>

namespace win32 {
namespace {

FaceTables DejaVuSans() {
  FaceTables t;
  t.unitsPerEm = 2048;
  t.winAscent = 1901;
  t.winDescent = 483;
  t.hheaAscender = 1901;
  t.hheaDescender = -483;
  t.avgCharWidth = 1038;
  t.xMin = -2090;
  t.xMax = 3673;
  t.underlinePosition = -40;
  t.underlineThickness = 90;
  t.strikeoutPosition = 530;
  t.strikeoutSize = 102;
  return t;
}

FaceTables Tahoma() {
  FaceTables t;
  t.unitsPerEm = 2048;
  t.winAscent = 2049;
  t.winDescent = 423;
  t.hheaAscender = 2049;
  t.hheaDescender = -423;
  t.avgCharWidth = 1226;
  t.xMin = -210;
  t.xMax = 2754;
  t.underlinePosition = -105;
  t.underlineThickness = 130;
  t.strikeoutPosition = 689;
  t.strikeoutSize = 130;
  return t;
}

TEST(FontMetrics, HeightsAsTheReferenceReportsThem) {
  struct Case {
    const char* name;
    FaceTables tables;
    int requested, height, ascent, descent, internal, ave, max;
  };
  const Case cases[] = {
      {"DejaVu -13", DejaVuSans(), -13, 15, 12, 3, 2, 7, 37},
      {"DejaVu -8", DejaVuSans(), -8, 9, 7, 2, 1, 4, 23},
      // Internal leading is the scaled gap above the em, not height - ppem (38 - 32 = 6).
      {"DejaVu -32", DejaVuSans(), -32, 38, 30, 8, 5, 16, 90},
      // A positive height is the cell; the em is the largest whose rounded cell fits.
      {"DejaVu +16", DejaVuSans(), 16, 16, 13, 3, 2, 7, 39},
      {"DejaVu +11", DejaVuSans(), 11, 10, 8, 2, 1, 5, 25},
      {"DejaVu 0 is a cell of 16", DejaVuSans(), 0, 16, 13, 3, 2, 7, 39},
      {"Tahoma -11", Tahoma(), -11, 13, 11, 2, 2, 7, 16},
      {"Tahoma -32", Tahoma(), -32, 39, 32, 7, 7, 19, 46},
      {"Tahoma +32 rounds the em down", Tahoma(), 32, 31, 26, 5, 5, 16, 38},
      {"Tahoma +19", Tahoma(), 19, 19, 16, 3, 3, 10, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FontMetrics m = ComputeFontMetrics(c.tables, PixelsPerEm(c.tables, c.requested), {});
    EXPECT_EQ(m.height, c.height);
    EXPECT_EQ(m.ascent, c.ascent);
    EXPECT_EQ(m.descent, c.descent);
    EXPECT_EQ(m.internalLeading, c.internal);
    EXPECT_EQ(m.externalLeading, 0);
    EXPECT_EQ(m.aveCharWidth, c.ave);
    EXPECT_EQ(m.maxCharWidth, c.max);
  }
}

TEST(FontMetrics, CellThatRoundsOverTheRequestKeepsTheNearerEm) {
  // A bold serif whose 7-pixel em has a 9-row cell: 8 asked for still gets the 7 em,
  // since its whole cell (8.2 rows) rounds to 8.
  FaceTables t = DejaVuSans();
  t.winAscent = 1923;
  EXPECT_EQ(PixelsPerEm(t, 8), 7);
  EXPECT_EQ(ComputeFontMetrics(t, 7, {}).height, 9);
}

TEST(FontMetrics, UnderlineAndStrikeoutRowsFromTheBaseline) {
  struct Case {
    const char* name;
    FaceTables tables;
    int ppem, underline, underlineThick, strike, strikeThick;
  };
  const Case cases[] = {
      {"DejaVu 13", DejaVuSans(), 13, 0, 1, -3, 1},
      {"DejaVu 40", DejaVuSans(), 40, 0, 2, -11, 2},
      {"Tahoma 11", Tahoma(), 11, 1, 1, -4, 1},
      {"Tahoma 32", Tahoma(), 32, 1, 2, -12, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FontMetrics m = ComputeFontMetrics(c.tables, c.ppem, {});
    EXPECT_EQ(m.underlineOffset, c.underline);
    EXPECT_EQ(m.underlineThickness, c.underlineThick);
    EXPECT_EQ(m.strikeoutOffset, c.strike);
    EXPECT_EQ(m.strikeoutThickness, c.strikeThick);
  }
}

TEST(FontMetrics, WeightItalicAndPitchFlags) {
  FaceTables t = DejaVuSans();
  t.familyClass = 0x20;
  FontMetrics plain = ComputeFontMetrics(t, 13, {});
  EXPECT_EQ(plain.weight, 400);
  EXPECT_FALSE(plain.italic);
  EXPECT_EQ(plain.pitchAndFamily, 0x27);  // variable pitch, vector, TrueType, swiss
  FontMetrics synthesized = ComputeFontMetrics(t, 13, FaceSynthesis{true, true});
  EXPECT_EQ(synthesized.weight, 700);
  EXPECT_TRUE(synthesized.italic);
  t.fixedPitch = true;
  t.familyClass = 0x30;
  EXPECT_EQ(ComputeFontMetrics(t, 13, {}).pitchAndFamily, 0x36);
}

TEST(FontMetrics, ExtremeHeightsAreClampedNotOverflowed) {
  const FaceTables t = DejaVuSans();
  EXPECT_EQ(PixelsPerEm(t, INT_MIN), 2048);
  EXPECT_EQ(PixelsPerEm(t, INT_MAX), 2048);
  EXPECT_EQ(PixelsPerEm(t, 1), 1);
  FaceTables empty;  // a face with no vertical metrics at all
  empty.unitsPerEm = 0;
  EXPECT_GE(PixelsPerEm(empty, 12), 1);
  EXPECT_GE(ComputeFontMetrics(empty, 12, {}).aveCharWidth, 1);
}

}  // namespace
}  // namespace win32
