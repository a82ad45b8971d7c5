#pragma once
// Test pictures as text: one character per pixel, one string per row, each character
// standing for a pixel value of the record's depth (a palette index, a 5-5-5 word or a
// 0xRRGGBB colour).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/imaging/bitmap.h"
#include "platform/imaging/pixels.h"
#include "platform/imaging/results.h"
#include "platform/imaging/rows.h"

namespace imaging::test {

using Legend = std::map<char, std::uint32_t>;
using Picture = std::vector<std::string>;

// A record of the picture's size and the given depth holding the picture.
inline void Fill(BitmapRecord* record, int bitsPerPixel, const Picture& picture, const Legend& legend) {
  const int height = int(picture.size()), width = int(picture.at(0).size());
  ASSERT_EQ(AllocateBitmap(record, sizeof(BitmapRecord), width, height, bitsPerPixel), kSuccess);
  ASSERT_EQ(LockBitmap(*record), kSuccess);
  std::vector<std::uint8_t> row(std::size_t(record->BytesPerLine()));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) detail::WritePixel(row.data(), x, bitsPerPixel, legend.at(picture[std::size_t(y)][std::size_t(x)]));
    ASSERT_EQ(PutBitmapRow(record, row.data(), y, int(row.size())), record->BytesPerLine());
  }
  ASSERT_EQ(UnlockBitmap(*record), kSuccess);
}

// The record as text; a value missing from the legend shows as '?'.
inline Picture Text(const BitmapRecord& record, const Legend& legend) {
  Picture out;
  EXPECT_EQ(LockBitmap(record), kSuccess);
  std::vector<std::uint8_t> row(std::size_t(record.BytesPerLine()));
  for (int y = 0; y < record.Height(); ++y) {
    EXPECT_EQ(GetBitmapRow(record, row.data(), y, int(row.size())), record.BytesPerLine());
    std::string line;
    for (int x = 0; x < record.Width(); ++x) {
      const std::uint32_t v = detail::ReadPixel(row.data(), x, record.BitsPerPixel());
      char c = '?';
      for (const auto& [k, value] : legend)
        if (value == v) c = k;
      line += c;
    }
    out.push_back(line);
  }
  EXPECT_EQ(UnlockBitmap(record), kSuccess);
  return out;
}

// One row's bytes as stored.
inline std::vector<std::uint8_t> RowBytes(const BitmapRecord& record, int y) {
  std::vector<std::uint8_t> row(std::size_t(record.BytesPerLine()));
  EXPECT_EQ(LockBitmap(record), kSuccess);
  EXPECT_EQ(GetBitmapRow(record, row.data(), y, int(row.size())), record.BytesPerLine());
  EXPECT_EQ(UnlockBitmap(record), kSuccess);
  return row;
}

}  // namespace imaging::test
