// FillRect on framework bitmaps, shown as pictures of the bytes: '.' for 0, '#' for the
// fill value.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "utils/kvutils.h"

namespace kelvra {
namespace {

// A zeroed 8-bit bitmap; its padding bytes (rows are padded to 4) are set to 0xAA so a
// write past a row's pixels shows.
class ByteBitmap {
 public:
  ByteBitmap(int width, int height, vcl::TPixelFormat format = vcl::pf8bit) : bytes_(RowBytes(width, format)) {
    bitmap_.SetPixelFormat(format);
    bitmap_.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
      auto* row = static_cast<std::uint8_t*>(bitmap_.ScanLine(y));
      std::memset(row, 0, bytes_);
      std::memset(row + bytes_, 0xAA, bitmap_.RowPitch() - bytes_);
    }
  }

  vcl::TBitmap* operator->() { return &bitmap_; }
  vcl::TBitmap* get() { return &bitmap_; }

  // One line per row; padding must still hold 0xAA.
  std::string Picture() {
    std::string picture;
    for (int y = 0; y < bitmap_.Height(); ++y) {
      const auto* row = static_cast<const std::uint8_t*>(bitmap_.ScanLine(y));
      for (int x = 0; x < bytes_; ++x) picture += row[x] == 0 ? '.' : row[x] == 0x5C ? '#' : '?';
      for (int x = bytes_; x < bitmap_.RowPitch(); ++x)
        if (row[x] != 0xAA) picture += '!';
      picture += '\n';
    }
    return picture;
  }

 private:
  static int RowBytes(int width, vcl::TPixelFormat format) { return format == vcl::pf24bit ? width * 3 : width; }
  vcl::TBitmap bitmap_;
  int bytes_;
};

TEST(FillRect, FillsTheHalfOpenRectangleWithCornersInEitherOrder) {
  const char* expected =
      "......\n"
      ".###..\n"
      ".###..\n"
      "......\n";
  for (const vcl::TRect& r : {vcl::TRect(1, 1, 4, 3), vcl::TRect(4, 1, 1, 3), vcl::TRect(1, 3, 4, 1),
                               vcl::TRect(4, 3, 1, 1)}) {
    ByteBitmap b(6, 4);
    FillRect(b.get(), r, 0x5C);
    EXPECT_EQ(b.Picture(), expected) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(FillRect, EmptyRectanglesFillNothing) {
  const char* untouched =
      "....\n"
      "....\n";
  for (const vcl::TRect& r : {vcl::TRect(2, 0, 2, 2), vcl::TRect(0, 1, 4, 1), vcl::TRect(0, 0, 0, 0)}) {
    ByteBitmap b(4, 2);
    FillRect(b.get(), r, 0x5C);
    EXPECT_EQ(b.Picture(), untouched);
  }
}

TEST(FillRect, ClipsToTheImageAndTheRowsPixels) {
  const struct {
    vcl::TRect rect;
    const char* expected;
  } cases[] = {
      {vcl::TRect(-3, -2, 2, 2), "##...\n##...\n.....\n"},
      {vcl::TRect(3, 1, 100, 100), ".....\n...##\n...##\n"},  // row pitch is 8: padding stays
      {vcl::TRect(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647), "#####\n#####\n#####\n"},
      {vcl::TRect(5, 0, 9, 3), ".....\n.....\n.....\n"},   // wholly right of the pixels
      {vcl::TRect(0, -5, 5, 0), ".....\n.....\n.....\n"},  // wholly above
  };
  for (const auto& c : cases) {
    ByteBitmap b(5, 3);
    FillRect(b.get(), c.rect, 0x5C);
    EXPECT_EQ(b.Picture(), c.expected) << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                       << c.rect.bottom;
  }
}

TEST(FillRect, CountsBytesInWiderFormats) {
  ByteBitmap b(3, 2, vcl::pf24bit);  // 9 bytes of pixels per row, pitch 12
  FillRect(b.get(), vcl::TRect(4, 1, 20, 2), 0x5C);
  EXPECT_EQ(b.Picture(), ".........\n....#####\n");
}

TEST(FillRect, LeavesNullAndEmptyBitmapsAlone) {
  FillRect(nullptr, vcl::TRect(0, 0, 5, 5), 1);
  vcl::TBitmap empty;
  FillRect(&empty, vcl::TRect(0, 0, 5, 5), 1);
  EXPECT_TRUE(empty.Empty());
}

}  // namespace
}  // namespace kelvra
