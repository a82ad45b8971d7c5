// TKelvraBitmap's flags and companion, each shown by a picture that only the right
// handling gives: rows put bottom-up, a resize that resamples or not, and the display
// companion after a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "image_fixtures.h"
#include "imagefile/kvmemory.h"
#include "platform/imaging/display.h"
#include "platform/imaging/results.h"
#include "platform/win32/gdi.h"

namespace kelvra {
namespace {

using test::ByteVector;

TEST(KvMemoryFlags, PutRowsBottomUpTakesTheLastRowFirst) {
  TKelvraBitmap image;
  ASSERT_TRUE(image.Create(2, 3, nullptr, 24));  // pitch 8
  ByteVector source(24);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i);
  image.PutRows(source.data(), 8, true);
  const ByteVector rows = test::Rows(image);  // top first
  EXPECT_EQ(ByteVector(rows.begin(), rows.begin() + 8), ByteVector(source.begin() + 16, source.end()));
  EXPECT_EQ(ByteVector(rows.begin() + 8, rows.begin() + 16), ByteVector(source.begin() + 8, source.begin() + 16));
  EXPECT_EQ(ByteVector(rows.begin() + 16, rows.end()), ByteVector(source.begin(), source.begin() + 8));
}

TEST(KvMemoryFlags, ResizeResamplesOnlyWhenAsked) {
  // Black, white, black shrunk to two pixels: the nearest pixels are both black, while
  // averaging what each new pixel covers (one old pixel and half the white one) gives grey.
  for (bool resample : {false, true}) {
    SCOPED_TRACE(resample ? "resampled" : "nearest");
    TKelvraBitmap image;
    ASSERT_TRUE(image.Create(3, 1, nullptr, 24));
    const std::uint8_t row[12] = {0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0};
    image.PutRows(row, 12, false);
    ASSERT_TRUE(image.Resize(2, 1, resample));
    const ByteVector rows = test::Rows(image);
    const bool grey = std::any_of(rows.begin(), rows.begin() + 6, [](std::uint8_t v) { return v != 0 && v != 255; });
    EXPECT_EQ(grey, resample);
  }
}

// The companion's pixels, 32-bit top-down.
ByteVector CompanionPixels(const TKelvraBitmap& image) {
  const win32::HBITMAP companion = imaging::GetDisplayCompanion(image.Bitmap);
  if (!companion) return {};
  win32::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = image.Width;
  info.bmiHeader.biHeight = -image.Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = win32::BI_RGB;
  ByteVector pixels(static_cast<std::size_t>(image.Width) * image.Height * 4);
  const win32::HDC dc = win32::CreateCompatibleDC(nullptr);
  win32::GetDIBits(dc, companion, 0, image.Height, pixels.data(), &info, win32::DIB_RGB_COLORS);
  win32::DeleteDC(dc);
  return pixels;
}

TEST(KvMemoryFlags, AfterACopyTheDisplayCompanionShowsTheCopiedPixels) {
  auto source = test::PatternImage(3, 2, 24, 5);
  ASSERT_TRUE(source);
  TKelvraBitmap target;
  ASSERT_TRUE(target.Create(3, 2, nullptr, 24));  // black
  ASSERT_EQ(imaging::CreateDisplayCompanion(&target.Bitmap), imaging::kSuccess);
  ASSERT_TRUE(target.CopyFrom(*source, win32::SRCCOPY));
  const ByteVector shown = CompanionPixels(target), rows = test::Rows(*source);
  ASSERT_EQ(shown.size(), 24u) << "the companion is there again";
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(shown[(y * 3 + x) * 4 + k], rows[y * source->BytesPerLine() + x * 3 + k]) << x << "," << y;
      }
    }
  }
  // An image without a companion gets none from a copy.
  TKelvraBitmap plain;
  ASSERT_TRUE(plain.Create(3, 2, nullptr, 24));
  ASSERT_TRUE(plain.CopyFrom(*source, win32::SRCCOPY));
  EXPECT_EQ(imaging::GetDisplayCompanion(plain.Bitmap), nullptr);
}

}  // namespace
}  // namespace kelvra
