/*
 * Checks the display companion of a bitmap record, a second bitmap holding the record's picture in
 * 32-bit colour. The tests build a record from a text picture with Fill, ask for the companion,
 * then read it back through a device context as 0x00RRGGBB values. They also follow its life on
 * one record: absent until created, gone after a drop, resize, palette change or free, and
 * restorable from a saved state. Each step starts from the state the previous call left, so the
 * order of calls within a test matters.
 */
#include "platform/imaging/display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "picture.h"
#include "platform/imaging/bitmapdc.h"
#include "platform/imaging/resize.h"
#include "platform/imaging/results.h"
#include "platform/win32/gdi.h"

namespace imaging {
namespace {

using test::Fill;

// The companion's pixels as 0x00RRGGBB values, top row first, read through a DC.
std::vector<std::uint32_t> CompanionPixels(win32::HBITMAP companion, int width, int height) {
  std::vector<std::uint32_t> pixels;
  win32::HDC dc = win32::CreateCompatibleDC(nullptr);
  win32::HGDIOBJ old = win32::SelectObject(dc, companion);
  // EXPECT rather than ASSERT, because ASSERT_* returns without a value and so cannot be used in a
  // function that returns a vector.
  EXPECT_NE(old, nullptr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const win32::COLORREF c = win32::GetPixel(dc, x, y);
      // A COLORREF keeps red in its lowest byte, so the channels are repacked with red on top:
      // pure red reads as 0x000000FF and is stored as 0xFF0000.
      pixels.push_back(win32::GetRValue(c) << 16 | win32::GetGValue(c) << 8 | win32::GetBValue(c));
    }
  // The old bitmap goes back before the DC is deleted, so the companion is no longer selected
  // anywhere and the caller can select it again.
  win32::SelectObject(dc, old);
  win32::DeleteDC(dc);
  return pixels;
}

TEST(DisplayCompanion, IsTheDisplayFormatCopyOfThePixels) {
  BitmapRecord r;
  EXPECT_EQ(GetDisplayCompanion(r), nullptr);
  EXPECT_EQ(CreateDisplayCompanion(&r), kErrorNotAllocated);
  // The expected colours come from the palette a new 4-bit record starts with: index 15 shows
  // white, 9 red and 12 blue, so "C00" reads back as blue, black, black.
  Fill(&r, 4, {"0F9", "C00"}, {{'0', 0}, {'F', 15}, {'9', 9}, {'C', 12}});
  EXPECT_EQ(GetDisplayCompanion(r), nullptr);  // none until asked for
  ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);
  win32::HBITMAP companion = GetDisplayCompanion(r);
  ASSERT_NE(companion, nullptr);

  win32::BITMAP bm{};
  ASSERT_GT(win32::GetObject(companion, sizeof bm, &bm), 0);
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(CompanionPixels(companion, 3, 2),
            (std::vector<std::uint32_t>{0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF, 0x000000, 0x000000}));
}

// The companion shows every pixel as the record's own device context reads it.
TEST(DisplayCompanion, AgreesWithTheRecordsContextAtEveryDepth) {
  const test::Legend legend = {{'a', 0}, {'b', 1}, {'c', 0x5A}, {'d', 0x7FFF}, {'e', 0x3C1F}, {'f', 0x00C0FFEE}};
  const test::Picture picture = {"abc", "def"};
  for (int bpp : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(testing::Message() << bpp << " bpp");
    // Shifting a 32-bit one by 32 is undefined, so full depth gets its mask written out. At 4 bpp
    // the mask is 0xF and 0x5A becomes 0xA; at 1 bpp it becomes 0.
    const std::uint32_t mask = bpp == 32 ? 0xFFFFFFFFu : (1u << bpp) - 1;
    test::Legend masked;
    for (auto [k, v] : legend) masked[k] = v & mask;
    BitmapRecord r;
    Fill(&r, bpp, picture, masked);
    ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);
    const std::vector<std::uint32_t> shown = CompanionPixels(GetDisplayCompanion(r), 3, 2);
    win32::HDC dc = CreateBitmapDC(&r);
    ASSERT_NE(dc, nullptr);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const win32::COLORREF c = win32::GetPixel(dc, x, y);
        // The companion's pixels lie row after row, three to a row, so pixel (1,1) is element 4.
        EXPECT_EQ(shown[std::size_t(y * 3 + x)], win32::GetRValue(c) << 16 | win32::GetGValue(c) << 8 | win32::GetBValue(c))
            << "pixel " << x << "," << y;
      }
    EXPECT_EQ(DeleteBitmapDC(&r, dc), kSuccess);
  }
}

// Save, drop and rebuild, as a copy into the record does around its drawing.
TEST(DisplayCompanion, SurvivesDropAndRebuildShowingTheNewPixels) {
  BitmapRecord r;
  Fill(&r, 24, {"ab"}, {{'a', 0x102030}, {'b', 0x405060}});
  ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);
  DisplayCompanionState state;
  // The state has to be saved before the drop, since it is what tells the rebuild that a companion
  // existed.
  ASSERT_EQ(SaveDisplayCompanion(r, &state), kSuccess);
  EXPECT_TRUE(state.present);
  ASSERT_EQ(DropDisplayCompanion(&r), kSuccess);
  EXPECT_EQ(GetDisplayCompanion(r), nullptr);
  EXPECT_EQ(DropDisplayCompanion(&r), kSuccess);  // nothing to drop is fine

  // The same two colours in swapped order: a rebuild that brought back the old image would give
  // 0x102030 first and fail below.
  Fill(&r, 24, {"ba"}, {{'a', 0x102030}, {'b', 0x405060}});
  ASSERT_EQ(RebuildDisplayCompanion(&r, state), kSuccess);
  ASSERT_NE(GetDisplayCompanion(r), nullptr);
  EXPECT_EQ(CompanionPixels(GetDisplayCompanion(r), 2, 1), (std::vector<std::uint32_t>{0x405060, 0x102030}));

  // A record that had none gets none back.
  BitmapRecord plain;
  Fill(&plain, 8, {"0"}, {{'0', 0}});
  DisplayCompanionState none;
  ASSERT_EQ(SaveDisplayCompanion(plain, &none), kSuccess);
  EXPECT_FALSE(none.present);
  ASSERT_EQ(RebuildDisplayCompanion(&plain, none), kSuccess);
  EXPECT_EQ(GetDisplayCompanion(plain), nullptr);
  EXPECT_EQ(SaveDisplayCompanion(plain, nullptr), kErrorBadArgument);
}

// Each change is made with a fresh companion in place, so every null result afterwards is the work
// of that one call and not left over from the call before.
TEST(DisplayCompanion, GoesWhenThePixelsAreReplaced) {
  BitmapRecord r;
  Fill(&r, 8, {"01", "10"}, {{'0', 0}, {'1', 1}});
  ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);
  ASSERT_EQ(ResizeBitmap(&r, 4, 4, ResizeMode::Nearest), kSuccess);
  EXPECT_EQ(GetDisplayCompanion(r), nullptr);
  ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);
  // RGBQUAD lists blue, green, red, reserved, so this is blue 1, green 2, red 3. No pixel value
  // changes here, yet the companion goes, because the colour shown for index 1 does.
  const win32::RGBQUAD c = {1, 2, 3, 0};
  ASSERT_EQ(SetBitmapPalette(&r, 1, 1, &c), kSuccess);
  EXPECT_EQ(GetDisplayCompanion(r), nullptr);
  ASSERT_EQ(CreateDisplayCompanion(&r), kSuccess);
  ASSERT_EQ(FreeBitmap(&r), kSuccess);
  EXPECT_EQ(GetDisplayCompanion(r), nullptr);
}

}  // namespace
}  // namespace imaging
