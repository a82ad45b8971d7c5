#include "platform/imaging/resize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "picture.h"
#include "platform/imaging/results.h"
#include "platform/imaging/rows.h"

namespace imaging {
namespace {

using test::Fill;
using test::Legend;
using test::Picture;
using test::RowBytes;
using test::Text;

const Legend kDigits = {{'0', 0}, {'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5}, {'6', 6}, {'7', 7}, {'8', 8}, {'9', 9}};

// Nearest takes the old pixel under each new pixel's centre, at every depth.
TEST(ResizeNearest, PicksThePixelUnderEachCentre) {
  struct Case {
    const char* name;
    int width, height;
    Picture want;
  };
  const Picture source = {
      "0123",
      "4567",
  };
  const Case cases[] = {
      {"halve the width", 2, 2, {"13", "57"}},
      {"double both", 8, 4, {"00112233", "00112233", "44556677", "44556677"}},
      {"one pixel", 1, 1, {"6"}},
      {"a third more", 5, 3, {"01223", "45667", "45667"}},
      {"columns to rows", 2, 4, {"13", "13", "57", "57"}},
  };
  for (int bpp : {4, 8, 16, 24, 32}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << bpp << " bpp, " << c.name);
      BitmapRecord r;
      Fill(&r, bpp, source, kDigits);
      ASSERT_EQ(ResizeBitmap(&r, c.width, c.height, ResizeMode::Nearest), kSuccess);
      EXPECT_EQ(r.Width(), c.width);
      EXPECT_EQ(r.Height(), c.height);
      EXPECT_EQ(r.BitsPerPixel(), bpp);
      EXPECT_EQ(r.BytesPerLine(), DibBytesPerLine(c.width, bpp));
      EXPECT_EQ(Text(r, kDigits), c.want);
    }
  }
}

// Sub-byte pixels that straddle bytes: checked on the stored bytes themselves.
TEST(ResizeNearest, PacksOneBitPixelsHighBitFirst) {
  BitmapRecord r;
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 8, 1, 1), kSuccess);
  ASSERT_EQ(LockBitmap(r), kSuccess);
  const std::uint8_t row[4] = {0b1011'0001, 0, 0, 0};
  ASSERT_EQ(PutBitmapRow(&r, row, 0, 4), 4);
  ASSERT_EQ(UnlockBitmap(r), kSuccess);
  ASSERT_EQ(ResizeBitmap(&r, 16, 1, ResizeMode::Nearest), kSuccess);
  const std::vector<std::uint8_t> got = RowBytes(r, 0);
  EXPECT_EQ(got[0], 0b1100'1111);
  EXPECT_EQ(got[1], 0b0000'0011);
}

TEST(ResizeNearest, KeepsThePalette) {
  BitmapRecord r;
  Fill(&r, 8, {"01"}, kDigits);
  const win32::RGBQUAD colors[2] = {{10, 20, 30, 0}, {40, 50, 60, 0}};
  ASSERT_EQ(SetBitmapPalette(&r, 0, 2, colors), kSuccess);
  ASSERT_EQ(ResizeBitmap(&r, 5, 5, ResizeMode::Nearest), kSuccess);
  win32::RGBQUAD got[2];
  ASSERT_EQ(GetBitmapPalette(r, 0, 2, got), kSuccess);
  EXPECT_EQ(got[1].rgbRed, 60);
  EXPECT_EQ(got[0].rgbBlue, 10);
}

// 24-bit grey pixels (value v stands for B = G = R = v) to check the averages.
std::vector<int> GreyRow(const BitmapRecord& r, int y) {
  const std::vector<std::uint8_t> bytes = RowBytes(r, y);
  std::vector<int> out;
  for (int x = 0; x < r.Width(); ++x) {
    const std::uint8_t* p = &bytes[std::size_t(x) * 3];
    EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "pixel " << x << " is not grey";
    out.push_back(p[0]);
  }
  return out;
}

void FillGrey(BitmapRecord* r, const std::vector<std::vector<int>>& rows) {
  ASSERT_EQ(AllocateBitmap(r, sizeof *r, int(rows[0].size()), int(rows.size()), 24), kSuccess);
  ASSERT_EQ(LockBitmap(*r), kSuccess);
  std::vector<std::uint8_t> bytes(std::size_t(r->BytesPerLine()));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      for (int c = 0; c < 3; ++c) bytes[x * 3 + std::size_t(c)] = std::uint8_t(rows[y][x]);
    ASSERT_EQ(PutBitmapRow(r, bytes.data(), int(y), int(bytes.size())), r->BytesPerLine());
  }
  ASSERT_EQ(UnlockBitmap(*r), kSuccess);
}

// The filter weights each old pixel by the share of it a new pixel covers.
TEST(ResizeResample, AveragesTheCoveredArea) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> source;
    int width, height;
    std::vector<std::vector<int>> want;
  };
  const Case cases[] = {
      {"2x2 to one", {{0, 100}, {200, 60}}, 1, 1, {{90}}},
      {"halve a row", {{10, 30, 200, 100}}, 2, 1, {{20, 150}}},
      // 4 -> 3: thirds of 4/3 old pixels: 3/4·0 + 1/4·90, (90 + 180)/2, 1/4·180 + 3/4·255.
      {"four to three", {{0, 90, 180, 255}}, 3, 1, {{23, 135, 236}}},
      {"rows as well", {{0}, {90}, {180}, {255}}, 1, 3, {{23}, {135}, {236}}},
      // Enlarging: a new pixel inside one old pixel copies it; one across a seam blends.
      {"two to three", {{0, 240}}, 3, 1, {{0, 120, 240}}},
      {"half rounds up", {{0, 255}}, 1, 1, {{128}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapRecord r;
    FillGrey(&r, c.source);
    ASSERT_EQ(ResizeBitmap(&r, c.width, c.height, ResizeMode::Resample), kSuccess);
    ASSERT_EQ(r.Width(), c.width);
    ASSERT_EQ(r.Height(), c.height);
    for (int y = 0; y < c.height; ++y) EXPECT_EQ(GreyRow(r, y), c.want[std::size_t(y)]) << "row " << y;
  }
}

// Weights of every new pixel sum to one: a plain picture stays exactly plain at awkward
// ratios, in both directions.
TEST(ResizeResample, KeepsAPlainPicturePlain) {
  std::vector<std::vector<int>> plain(23, std::vector<int>(37, 201));
  for (auto [w, h] : {std::pair{11, 7}, std::pair{36, 22}, std::pair{100, 3}, std::pair{1, 61}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    BitmapRecord r;
    FillGrey(&r, plain);
    ASSERT_EQ(ResizeBitmap(&r, w, h, ResizeMode::Resample), kSuccess);
    for (int y = 0; y < h; ++y) EXPECT_EQ(GreyRow(r, y), std::vector<int>(std::size_t(w), 201));
  }
}

// Each depth averages in its own units: 5-bit channels, the reserved byte of 32 bits,
// palette colours mapped back to the nearest entry.
TEST(ResizeResample, AveragesAtEveryDepth) {
  struct Case {
    int bpp;
    std::uint32_t a, b, want;
  };
  const Case cases[] = {
      {32, 0x10'204060u, 0x30'4080A0u, 0x20'306080u},
      {24, 0x204060u, 0x4080A0u, 0x306080u},
      {16, 0x0000u | 2 << 10 | 4 << 5 | 6, 4u << 10 | 8 << 5 | 31, 3u << 10 | 6 << 5 | 19},  // 18.5 rounds up
      {8, 100, 200, 150},  // grey ramp: the average colour is itself an entry
      {4, 0, 15, 8},       // black and white average to grey (128): entry 8 is (128,128,128)
      {1, 0, 1, 1},        // 127.5 rounds to 128, nearer white than black
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bpp");
    BitmapRecord r;
    Fill(&r, c.bpp, {"ab", "ab"}, {{'a', c.a}, {'b', c.b}});
    ASSERT_EQ(ResizeBitmap(&r, 1, 1, ResizeMode::Resample), kSuccess);
    EXPECT_EQ(Text(r, {{'w', c.want}}), Picture{"w"});
  }
}

TEST(ResizeBitmap, FailsCleanlyAndLeavesThePicture) {
  BitmapRecord r;
  EXPECT_EQ(ResizeBitmap(&r, 2, 2, ResizeMode::Nearest), kErrorNotAllocated);
  EXPECT_EQ(ResizeBitmap(nullptr, 2, 2, ResizeMode::Nearest), kErrorBadRecord);
  Fill(&r, 8, {"12", "34"}, kDigits);
  struct Case {
    int width, height, result;
  };
  for (const Case& c : {Case{0, 5, kErrorBadSize}, Case{5, -1, kErrorBadSize}, Case{INT32_MAX, INT32_MAX, kErrorBadSize},
                        Case{70000, 70000, kErrorBadSize}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    for (ResizeMode mode : {ResizeMode::Nearest, ResizeMode::Resample}) {
      EXPECT_EQ(ResizeBitmap(&r, c.width, c.height, mode), c.result);
      EXPECT_EQ(Text(r, kDigits), (Picture{"12", "34"}));
    }
  }
  ASSERT_EQ(LockBitmap(r), kSuccess);
  EXPECT_EQ(ResizeBitmap(&r, 4, 4, ResizeMode::Nearest), kErrorBusy);  // rows are being read
  ASSERT_EQ(UnlockBitmap(r), kSuccess);
  EXPECT_EQ(r.Width(), 2);
  EXPECT_EQ(ResizeBitmap(&r, 2, 2, ResizeMode::Resample), kSuccess);  // same size: nothing to do
  EXPECT_EQ(Text(r, kDigits), (Picture{"12", "34"}));
}

}  // namespace
}  // namespace imaging
