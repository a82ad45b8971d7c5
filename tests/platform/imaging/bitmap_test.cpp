/*
 * Exercises a bitmap record through the free functions that allocate, lock, read, recolour and
 * free it. Allocation fixes size, depth and row pitch and gives zeroed pixels with a default
 * palette; the tests then read these back through the record's accessors, row copies and palette
 * calls. A refused call must return its specific result code, and a refused allocation must leave
 * the earlier picture in place. Freeing a record or moving from it brings it back to the empty
 * state, in which palette calls report that nothing is allocated.
 */
#include "platform/imaging/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/imaging/results.h"
#include "platform/imaging/rows.h"

namespace imaging {
namespace {

// The pitch is width times depth in bits, rounded up to whole 32-bit words. At 1 bit, 32 pixels
// fill one word and 33 need a second, giving 8 bytes; at 24 bits, 5 pixels are 120 bits, so four
// words or 16 bytes.
TEST(BitmapRecord, RowsArePaddedToWholeWordsAtEveryDepth) {
  struct Case {
    int bpp, width, pitch;
  };
  const Case cases[] = {
      {1, 1, 4},   {1, 32, 4},  {1, 33, 8},  {4, 1, 4},   {4, 8, 4},   {4, 9, 8},  {8, 1, 4},
      {8, 4, 4},   {8, 5, 8},   {16, 1, 4},  {16, 2, 4},  {16, 3, 8},  {24, 1, 4}, {24, 4, 12},
      {24, 5, 16}, {24, 7, 24}, {32, 1, 4},  {32, 3, 12}, {1, 100, 16}, {4, 101, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bpp, width " << c.width);
    // The free function and the allocated record must agree on the pitch, since callers size row
    // buffers from either.
    EXPECT_EQ(DibBytesPerLine(c.width, c.bpp), c.pitch);
    BitmapRecord r;
    ASSERT_EQ(AllocateBitmap(&r, sizeof r, c.width, 3, c.bpp), kSuccess);
    EXPECT_EQ(r.BytesPerLine(), c.pitch);
    EXPECT_EQ(r.Width(), c.width);
    EXPECT_EQ(r.Height(), 3);
    EXPECT_EQ(r.BitsPerPixel(), c.bpp);
    EXPECT_TRUE(r.IsAllocated());
  }
}

TEST(BitmapRecord, FreshPixelsAreZero) {
  BitmapRecord r;
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 13, 4, 24), kSuccess);
  // The rows are read between lock and unlock.
  ASSERT_EQ(LockBitmap(r), kSuccess);
  // Filled with a non-zero value so that a row call which copied nothing could not pass as zero
  // pixels.
  std::vector<std::uint8_t> row(std::size_t(r.BytesPerLine()), 0xAB);
  for (int y = 0; y < r.Height(); ++y) {
    // The call returns the bytes copied, here the whole pitch of 40 for 39 bytes of pixels, so the
    // padding byte is checked for zero as well.
    ASSERT_EQ(GetBitmapRow(r, row.data(), y, int(row.size())), r.BytesPerLine());
    for (std::uint8_t b : row) ASSERT_EQ(b, 0);
  }
  UnlockBitmap(r);
}

// Sizes come from files; none of these may allocate, wrap or crash, and a failed call
// leaves what the record held before.
TEST(BitmapRecord, RefusesBadSizesAndDepthsAndKeepsWhatItHad) {
  struct Case {
    const char* name;
    std::size_t recordSize;
    int width, height, bpp, result;
  };
  // The large sizes sit at different limits. 23171 x 23171 x 4 is 2147580964 bytes, just over
  // 2147483648, while one pixel less each way would be under it. 65536 x 16384 x 4 is exactly 2 to
  // the power 32, which would become 0 in 32-bit arithmetic and look like a tiny block.
  const Case cases[] = {
      {"zero width", sizeof(BitmapRecord), 0, 5, 8, kErrorBadSize},
      {"zero height", sizeof(BitmapRecord), 5, 0, 8, kErrorBadSize},
      {"negative width", sizeof(BitmapRecord), -1, 5, 8, kErrorBadSize},
      {"negative height", sizeof(BitmapRecord), 5, INT32_MIN, 24, kErrorBadSize},
      {"largest sizes", sizeof(BitmapRecord), INT32_MAX, INT32_MAX, 32, kErrorBadSize},
      {"row pitch beyond 32 bits", sizeof(BitmapRecord), INT32_MAX, 1, 32, kErrorBadSize},
      {"block just above 2 GiB", sizeof(BitmapRecord), 23171, 23171, 32, kErrorBadSize},
      {"block wraps 32 bits", sizeof(BitmapRecord), 65536, 16384, 32, kErrorBadSize},
      {"depth 0", sizeof(BitmapRecord), 5, 5, 0, kErrorBadDepth},
      {"depth 2", sizeof(BitmapRecord), 5, 5, 2, kErrorBadDepth},
      {"depth 15", sizeof(BitmapRecord), 5, 5, 15, kErrorBadDepth},
      {"depth 48", sizeof(BitmapRecord), 5, 5, 48, kErrorBadDepth},
      {"negative depth", sizeof(BitmapRecord), 5, 5, -8, kErrorBadDepth},
      {"record of another layout", sizeof(BitmapRecord) - 1, 5, 5, 8, kErrorBadRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapRecord r;
    // Each case starts from a valid 3 x 2 picture, so the checks after the refused call can tell
    // that it was kept.
    ASSERT_EQ(AllocateBitmap(&r, sizeof r, 3, 2, 8), kSuccess);
    EXPECT_EQ(AllocateBitmap(&r, c.recordSize, c.width, c.height, c.bpp), c.result);
    EXPECT_TRUE(r.IsAllocated());
    EXPECT_EQ(r.Width(), 3);
    EXPECT_EQ(r.Height(), 2);
    EXPECT_EQ(r.BitsPerPixel(), 8);
  }
  EXPECT_EQ(AllocateBitmap(nullptr, sizeof(BitmapRecord), 1, 1, 8), kErrorBadRecord);
}

TEST(BitmapRecord, FreeEmptiesAndMoveHandsOver) {
  BitmapRecord r;
  EXPECT_EQ(FreeBitmap(&r), kSuccess);  // empty is fine
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 7, 2, 4), kSuccess);
  // The move takes over pixels and sizes and leaves the source empty, so the two records never
  // share one block.
  BitmapRecord moved(std::move(r));
  EXPECT_FALSE(r.IsAllocated());  // NOLINT(bugprone-use-after-move): moved-from is defined empty
  EXPECT_EQ(r.Width(), 0);
  EXPECT_EQ(moved.Width(), 7);
  // Seven pixels at 4 bits are 28 bits, which fit in one word.
  EXPECT_EQ(moved.BytesPerLine(), 4);
  EXPECT_EQ(FreeBitmap(&moved), kSuccess);
  EXPECT_FALSE(moved.IsAllocated());
  EXPECT_EQ(moved.Width(), 0);
  EXPECT_EQ(moved.Height(), 0);
  EXPECT_EQ(moved.BitsPerPixel(), 0);
  EXPECT_EQ(moved.BytesPerLine(), 0);
}

// Compares the reserved byte too, so the round trip below covers all four bytes of an entry.
bool operator==(const win32::RGBQUAD& a, const win32::RGBQUAD& b) {
  return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed && a.rgbReserved == b.rgbReserved;
}

TEST(BitmapPalette, StartsWithADefaultPerDepth) {
  win32::RGBQUAD q[256];
  BitmapRecord r;
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 1, 1, 1), kSuccess);
  ASSERT_EQ(GetBitmapPalette(r, 0, 2, q), kSuccess);
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces. The fields run blue, green, red, reserved.
  EXPECT_TRUE((q[0] == win32::RGBQUAD{0, 0, 0, 0}));
  EXPECT_TRUE((q[1] == win32::RGBQUAD{255, 255, 255, 0}));
  // Allocating again on the same record must also replace the palette with the default of the new
  // depth.
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 1, 1, 4), kSuccess);
  ASSERT_EQ(GetBitmapPalette(r, 0, 16, q), kSuccess);
  EXPECT_TRUE((q[9] == win32::RGBQUAD{0, 0, 255, 0}));  // bright red
  EXPECT_TRUE((q[15] == win32::RGBQUAD{255, 255, 255, 0}));
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 1, 1, 8), kSuccess);
  ASSERT_EQ(GetBitmapPalette(r, 0, 256, q), kSuccess);
  EXPECT_TRUE((q[0] == win32::RGBQUAD{0, 0, 0, 0}));
  EXPECT_TRUE((q[128] == win32::RGBQUAD{128, 128, 128, 0}));
  EXPECT_TRUE((q[255] == win32::RGBQUAD{255, 255, 255, 0}));
}

TEST(BitmapPalette, RoundTripsAndChecksItsRange) {
  BitmapRecord r;
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 4, 2, 8), kSuccess);
  win32::RGBQUAD in[256], out[256];
  // Each channel follows its own formula, so swapped channels or shifted entries would show. The
  // red value wraps at 256: entry 40 is 40, 215, 24, 20, as 280 becomes 24.
  for (int i = 0; i < 256; ++i) in[i] = {win32::BYTE(i), win32::BYTE(255 - i), win32::BYTE(i * 7), win32::BYTE(i / 2)};
  ASSERT_EQ(SetBitmapPalette(&r, 0, 256, in), kSuccess);
  ASSERT_EQ(GetBitmapPalette(r, 0, 256, out), kSuccess);
  for (int i = 0; i < 256; ++i) EXPECT_TRUE(in[i] == out[i]) << i;

  // A part of the palette.
  const win32::RGBQUAD two[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
  ASSERT_EQ(SetBitmapPalette(&r, 254, 2, two), kSuccess);
  // Starts one entry before the two just written, to show that the neighbour at 253 was left
  // alone.
  ASSERT_EQ(GetBitmapPalette(r, 253, 3, out), kSuccess);
  EXPECT_TRUE(out[0] == in[253]);
  EXPECT_TRUE(out[1] == two[0]);
  EXPECT_TRUE(out[2] == two[1]);

  // First index plus count must stay within the 256 entries; 255 + 2 passes the end by one.
  EXPECT_EQ(SetBitmapPalette(&r, 255, 2, two), kErrorBadArgument);
  EXPECT_EQ(GetBitmapPalette(r, -1, 1, out), kErrorBadArgument);
  EXPECT_EQ(GetBitmapPalette(r, 0, 257, out), kErrorBadArgument);
  EXPECT_EQ(SetBitmapPalette(&r, 0, 1, nullptr), kErrorBadArgument);

  BitmapRecord rgb;
  ASSERT_EQ(AllocateBitmap(&rgb, sizeof rgb, 4, 2, 24), kSuccess);
  EXPECT_EQ(GetBitmapPalette(rgb, 0, 1, out), kErrorBadArgument);  // no palette above 8 bits
  // An empty record has its own result code, distinct from the one for a depth without a palette.
  BitmapRecord empty;
  EXPECT_EQ(GetBitmapPalette(empty, 0, 1, out), kErrorNotAllocated);
  EXPECT_EQ(SetBitmapPalette(&empty, 0, 1, two), kErrorNotAllocated);
}

}  // namespace
}  // namespace imaging
