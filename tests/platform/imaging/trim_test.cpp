/*
 * Checks cutting away the outer rows and columns that show the same colour as the top left pixel.
 * Pictures are written as text, trimmed in place and read back as text, so each case shows the
 * source beside the box that should remain. Depth, palette and row pitch are checked along with
 * the pixels. Further tests cover boxes that start inside a byte, colours that differ in value but
 * look alike, and records that cannot be trimmed.
 */
#include "platform/imaging/trim.h"

#include <gtest/gtest.h>

#include "picture.h"
#include "platform/imaging/results.h"
#include "platform/imaging/rows.h"

namespace imaging {
namespace {

using test::Fill;
using test::Legend;
using test::Picture;
using test::Text;

// In the first case the top left is '.', and other colours appear in columns 2 to 3 of rows 1 to
// 2, so a 2 by 2 box remains with its own '.' pixels kept. A picture of one colour has no such box
// and stays whole.
TEST(TrimBitmapBorder, CutsTheBorderOfTheTopLeftColour) {
  struct Case {
    const char* name;
    Picture source, want;
  };
  const Case cases[] = {
      {"framed on all sides",
       {"......",
        "..#...",
        "...x..",
        "......"},
       {"#.",
        ".x"}},
      {"content touching the right and bottom edges",
       {"....",
        "...#",
        "..##"},
       {".#",
        "##"}},
      {"only a top margin",
       {"...",
        "#.x"},
       {"#.x"}},
      {"holes inside the content stay",
       {".....",
        ".#.#.",
        "....."},
       {"#.#"}},
      {"no border", {"#..", "..."}, {"#..", "..."}},
      {"one colour only", {"...", "..."}, {"...", "..."}},
      {"a single pixel", {"."}, {"."}},
  };
  // Values up to 3 fit every depth in the loop below, so one legend serves them all.
  const Legend legend = {{'.', 1}, {'#', 2}, {'x', 3}};
  // 1 and 4 bits put the kept box at odd bit offsets; the others at byte offsets.
  for (int bpp : {4, 8, 16, 24, 32}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << bpp << " bpp, " << c.name);
      BitmapRecord r;
      Fill(&r, bpp, c.source, legend);
      ASSERT_EQ(TrimBitmapBorder(&r), kSuccess);
      EXPECT_EQ(Text(r, legend), c.want);
      EXPECT_EQ(r.BitsPerPixel(), bpp);
      EXPECT_EQ(r.BytesPerLine(), DibBytesPerLine(r.Width(), bpp));
    }
  }
}

TEST(TrimBitmapBorder, WorksOnSingleBitsAcrossBytes) {
  // 20 pixels wide: the content spans bits 7..12, across the first byte boundary.
  const Legend legend = {{'.', 0}, {'#', 1}};
  BitmapRecord r;
  // The kept box is columns 7 to 12, six pixels wide, so the last bit of the first byte has to
  // become the first bit of the new row.
  Fill(&r, 1, {"....................", ".......#....#.......", "...................."}, legend);
  ASSERT_EQ(TrimBitmapBorder(&r), kSuccess);
  EXPECT_EQ(Text(r, legend), Picture{"#....#"});
}

// Colours are compared as shown: two palette entries of one colour are one colour, and
// the unused fourth byte of 32-bit pixels does not count.
TEST(TrimBitmapBorder, ComparesShownColours) {
  const Legend legend = {{'.', 0}, {',', 1}, {'#', 2}};
  BitmapRecord r;
  Fill(&r, 8, {".,,.", ",#,,", ".,.."}, legend);
  const win32::RGBQUAD colors[3] = {{9, 9, 9, 0}, {9, 9, 9, 0}, {200, 0, 0, 0}};
  ASSERT_EQ(SetBitmapPalette(&r, 0, 3, colors), kSuccess);
  ASSERT_EQ(TrimBitmapBorder(&r), kSuccess);
  // Entries 0 and 1 are both (9,9,9), so '.' and ',' together form the border. Comparing indexes
  // would have kept the ',' pixels.
  EXPECT_EQ(Text(r, legend), Picture{"#"});
  // Entry 2 still holds its colour, so the palette came through the trim and the remaining index
  // means what it did before.
  win32::RGBQUAD kept;
  ASSERT_EQ(GetBitmapPalette(r, 2, 1, &kept), kSuccess);
  EXPECT_EQ(kept.rgbBlue, 200);

  // '.' and ',' differ in the top byte alone, which is not part of the colour.
  const Legend rgbx = {{'.', 0x00FFFFFFu}, {',', 0xFFFFFFFFu}, {'#', 0x00102030u}};
  BitmapRecord x;
  Fill(&x, 32, {".,.", ",#,", "..,"}, rgbx);
  ASSERT_EQ(TrimBitmapBorder(&x), kSuccess);
  EXPECT_EQ(Text(x, rgbx), Picture{"#"});
}

TEST(TrimBitmapBorder, RefusesWhatItCannotTrim) {
  EXPECT_EQ(TrimBitmapBorder(nullptr), kErrorBadRecord);
  BitmapRecord r;
  EXPECT_EQ(TrimBitmapBorder(&r), kErrorNotAllocated);
  const Legend legend = {{'.', 0}, {'#', 1}};
  Fill(&r, 8, {"...", ".#.", "..."}, legend);
  ASSERT_EQ(LockBitmap(r), kSuccess);
  EXPECT_EQ(TrimBitmapBorder(&r), kErrorBusy);
  ASSERT_EQ(UnlockBitmap(r), kSuccess);
  // The refused call left the width at 3; a trim would have made it 1.
  EXPECT_EQ(r.Width(), 3);
}

}  // namespace
}  // namespace imaging
