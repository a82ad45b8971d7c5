// TKelvraBitmap: creation, size, device context, rows, copies, the memory block count
// and the memory form.
#include "imagefile/kvmemory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "image_fixtures.h"
#include "platform/imaging/rows.h"
#include "platform/win32/gdi.h"

namespace kelvra {
namespace {

using test::ByteVector;

// Tests the in-memory image through its whole life: creation, resizing, drawing through a device
// context, moving rows in and out, copying, and conversion to and from a flat byte form. Tests
// that cover the pixel formats loop over the depths listed here. Much of the checking concerns
// state that must stay consistent: the one device context that can be out, the counted memory
// block, and the change notification. The fixture compares heap block and GDI object counts around
// each test.
constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};

// The counts are taken when the fixture is built, before the test body runs, and compared once the
// body's local images are gone.
class KvMemoryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(win32::GetProcessHeapBlockCount(), heapBlocks_) << "a heap block leaked";
    EXPECT_EQ(win32::GdiLiveObjectCount(), gdiObjects_) << "a GDI object leaked";
  }
  const std::size_t heapBlocks_ = win32::GetProcessHeapBlockCount();
  const int gdiObjects_ = win32::GdiLiveObjectCount();
};

TEST_F(KvMemoryTest, StartsEmpty) {
  TKelvraBitmap image;
  EXPECT_EQ(image.BitsPerPixel, 0);
  EXPECT_EQ(image.Width, 0);
  EXPECT_EQ(image.Height, 0);
  EXPECT_FALSE(image.DCInUse);
  EXPECT_EQ(image.ToolkitBitmap(), nullptr);
  EXPECT_EQ(image.GetDC(), nullptr);
  EXPECT_EQ(image.DisplayScale, 1.0);
  // An image without pixels still takes the two bytes of a zero depth.
  EXPECT_EQ(ImageMemorySize(&image), 2);
}

TEST_F(KvMemoryTest, CreateSetsDepthSizePaletteAndFiresOnChange) {
  TKelvraBitmap image;
  int changes = 0;
  // The handler gets the image itself as sender, so one handler could serve several images.
  image.OnChange = [&](TKelvraBitmap* sender) {
    EXPECT_EQ(sender, &image);
    ++changes;
  };
  const auto palette = test::RandomPalette(5);
  ASSERT_TRUE(image.Create(5, 3, palette.data(), 8));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(image.BitsPerPixel, 8);
  EXPECT_EQ(image.Width, 5);
  EXPECT_EQ(image.Height, 3);
  EXPECT_EQ(image.BytesPerLine(), 8);  // 5 bytes padded to 8
  std::vector<win32::RGBQUAD> back(256);
  image.GetPalette(0, 256, back.data());
  EXPECT_EQ(std::memcmp(back.data(), palette.data(), 1024), 0);

  // Creation frees what was there, and a failed one leaves an empty image.
  EXPECT_FALSE(image.Create(5, 3, nullptr, 7));
  EXPECT_EQ(image.ToolkitBitmap(), nullptr);
  EXPECT_EQ(image.BitsPerPixel, 0);
  EXPECT_EQ(image.Width, 0);
  EXPECT_FALSE(image.Create(0, 3, nullptr, 24));
  EXPECT_FALSE(image.Create(3, -1, nullptr, 24));
  // None of the three failed calls fired OnChange, not even the one that dropped the old pixels. A
  // listener cannot rely on it to learn that an image became empty.
  EXPECT_EQ(changes, 1);
}

TEST_F(KvMemoryTest, Resize) {
  TKelvraBitmap image;
  int changes = 0;
  image.OnChange = [&](TKelvraBitmap*) { ++changes; };
  ASSERT_TRUE(image.Create(8, 6, nullptr, 24));
  // Unlike a failed Create, a refused Resize keeps the old picture, and it does not fire OnChange.
  EXPECT_FALSE(image.Resize(0, 5, false));
  EXPECT_FALSE(image.Resize(5, -2, true));
  EXPECT_EQ(image.Width, 8);
  EXPECT_EQ(image.Height, 6);
  EXPECT_EQ(changes, 1);

  EXPECT_TRUE(image.Resize(4, 3, true));
  EXPECT_EQ(image.Width, 4);
  EXPECT_EQ(image.Height, 3);
  EXPECT_EQ(image.BitsPerPixel, 24);
  EXPECT_EQ(changes, 2);

  // Without pixels the image is allocated at the current depth, which is 0 for a freed one.
  image.Free();
  EXPECT_FALSE(image.Resize(4, 3, false));
}

TEST_F(KvMemoryTest, OneDeviceContextAtATime) {
  TKelvraBitmap image;
  ASSERT_TRUE(image.Create(4, 4, nullptr, 24));
  const win32::HDC dc = image.GetDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_TRUE(image.DCInUse);
  // A second request gives null while the first context is out, so callers must check the result
  // and return each context with ReleaseDC.
  EXPECT_EQ(image.GetDC(), nullptr);
  image.ReleaseDC(dc);
  EXPECT_FALSE(image.DCInUse);
  const win32::HDC again = image.GetDC();
  EXPECT_NE(again, nullptr);
  image.ReleaseDC(again);
}

TEST_F(KvMemoryTest, TheDeviceContextDrawsIntoThePixels) {
  TKelvraBitmap image;
  ASSERT_TRUE(image.Create(4, 2, nullptr, 24));
  const win32::HDC dc = image.GetDC();
  ASSERT_NE(dc, nullptr);
  win32::SetPixel(dc, 1, 1, win32::RGB(10, 20, 30));
  image.ReleaseDC(dc);
  const ByteVector rows = test::Rows(image);
  // Four 24-bit pixels fill 12 bytes without padding, so the pixel starts at 12 + 3 = 15.
  const std::size_t at = std::size_t(image.BytesPerLine()) + 3;  // row 1 (the second from the top), x 1
  EXPECT_EQ(rows[at + 0], 30);  // blue, green, red
  EXPECT_EQ(rows[at + 1], 20);
  EXPECT_EQ(rows[at + 2], 10);
}

TEST_F(KvMemoryTest, RowsTopDownAndBottomUp) {
  TKelvraBitmap image;
  ASSERT_TRUE(image.Create(2, 3, nullptr, 24));  // pitch 8
  ByteVector source(24);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i);
  image.PutRows(source.data(), 8, false);
  // The comparison takes in the two padding bytes of each 8-byte row, so PutRows and GetRows carry
  // whole rows and not just the visible pixels.
  EXPECT_EQ(test::Rows(image), source);
  ByteVector flipped(24);
  image.GetRows(flipped.data(), 8, true);
  // Bottom-up order puts the last image row, bytes 16 to 23 of the source, at the front of the
  // buffer.
  EXPECT_EQ(ByteVector(flipped.begin(), flipped.begin() + 8), ByteVector(source.begin() + 16, source.end()));
  EXPECT_EQ(ByteVector(flipped.begin() + 16, flipped.end()), ByteVector(source.begin(), source.begin() + 8));
}

// Walks LockCount down to zero. Free drops the pixels each time, but the attached block goes only
// when the count runs out.
TEST_F(KvMemoryTest, MemoryBlockGoesWhenTheLockCountReachesZero) {
  TKelvraBitmap image;
  ASSERT_TRUE(image.Create(2, 2, nullptr, 24));
  // The block must come from the process heap: the image takes it over and releases it there.
  image.MemBlock = win32::HeapAlloc(win32::GetProcessHeap(), 0, 64);
  image.LockCount = 2;
  const std::size_t withBlock = win32::GetProcessHeapBlockCount();

  image.Free();  // 2 -> 1: the block stays, the pixels go
  EXPECT_EQ(image.LockCount, 1);
  EXPECT_NE(image.MemBlock, nullptr);
  EXPECT_EQ(image.ToolkitBitmap(), nullptr);
  EXPECT_EQ(win32::GetProcessHeapBlockCount(), withBlock);

  ASSERT_TRUE(image.Create(2, 2, nullptr, 24));
  image.Free();  // 1 -> 0: the block goes
  EXPECT_EQ(image.LockCount, 0);
  EXPECT_EQ(image.MemBlock, nullptr);
  EXPECT_EQ(win32::GetProcessHeapBlockCount(), withBlock - 1);

  // A negative count is set to 0 and a locked block gives the toolkit lock back.
  ASSERT_TRUE(image.Create(2, 2, nullptr, 24));
  image.MemBlock = win32::HeapAlloc(win32::GetProcessHeap(), 0, 16);
  // MemLocked records that this toolkit lock is held, so the two are set together and Free has to
  // undo both.
  imaging::LockBitmap(image.Bitmap);
  image.MemLocked = true;
  image.LockCount = -3;
  image.Free();
  EXPECT_EQ(image.LockCount, 0);
  EXPECT_EQ(image.MemBlock, nullptr);
  EXPECT_FALSE(image.MemLocked);

  // The image owns its block: destroying it releases the block even while counted, and
  // even without pixels.
  const std::size_t before = win32::GetProcessHeapBlockCount();
  {
    TKelvraBitmap counted;
    ASSERT_TRUE(counted.Create(2, 2, nullptr, 24));
    counted.MemBlock = win32::HeapAlloc(win32::GetProcessHeap(), 0, 16);
    // Five Free calls would be needed to let this block go, but the destructor does not wait for
    // the count.
    counted.LockCount = 5;
    TKelvraBitmap bare;
    // This image never had pixels, so releasing the block must not depend on there being a bitmap.
    bare.MemBlock = win32::HeapAlloc(win32::GetProcessHeap(), 0, 16);
  }
  EXPECT_EQ(win32::GetProcessHeapBlockCount(), before);
}

// The source is 6 x 5 and the target 4 x 8, so each is larger in one direction. The copy covers
// the shared 4 x 5 corner without scaling, and the Tag comes along with the pixels.
TEST_F(KvMemoryTest, CopyFromKeepsTheSizeOfAnImageWithPixels) {
  auto source = test::PatternImage(6, 5, 24, 1);
  ASSERT_TRUE(source);
  source->Tag = 77;
  TKelvraBitmap target;
  ASSERT_TRUE(target.Create(4, 8, nullptr, 24));
  ASSERT_TRUE(target.CopyFrom(*source, win32::SRCCOPY));
  EXPECT_EQ(target.Width, 4);
  EXPECT_EQ(target.Height, 8);
  EXPECT_EQ(target.Tag, 77);
  // The copy draws through the device contexts of both images, and a context left out would block
  // the next GetDC.
  EXPECT_FALSE(source->DCInUse);
  EXPECT_FALSE(target.DCInUse);
  const ByteVector from = test::Rows(*source), to = test::Rows(target);
  for (int y = 0; y < 8; ++y) {
    const std::uint8_t* row = to.data() + y * target.BytesPerLine();
    if (y < 5) {
      // Twelve bytes are the four pixels that fit the target. The row steps differ, 12 bytes in
      // the target and 20 in the source, so each side uses its own BytesPerLine.
      EXPECT_EQ(std::memcmp(row, from.data() + y * source->BytesPerLine(), 12), 0) << "row " << y;
    } else {
      EXPECT_EQ(ByteVector(row, row + 12), ByteVector(12, 0)) << "row " << y << " lies outside the source";
    }
  }
}

TEST_F(KvMemoryTest, CopyFromFailsCleanly) {
  auto source = test::PatternImage(3, 3, 24, 2);
  TKelvraBitmap target;
  TKelvraBitmap empty;
  EXPECT_FALSE(target.CopyFrom(empty, win32::SRCCOPY));
  const win32::HDC held = source->GetDC();  // the source's context is already out
  // The source can give out only one context, so the copy has to fail while the caller holds it.
  EXPECT_FALSE(target.CopyFrom(*source, win32::SRCCOPY));
  source->ReleaseDC(held);
  // Source and target would both need a context from the same image. The check below shows that
  // the failed call leaves none in use.
  EXPECT_FALSE(source->CopyFrom(*source, win32::SRCCOPY)) << "an image cannot be its own source";
  EXPECT_FALSE(source->DCInUse);
}

TEST_F(KvMemoryTest, DuplicateKeepsDepthPaletteAndPixels) {
  std::unique_ptr<TKelvraBitmap> copy;
  // Duplicating nothing is a success with a null result, while an image without pixels gives a new
  // object that has none either.
  EXPECT_TRUE(DuplicateImage(nullptr, copy));
  EXPECT_EQ(copy, nullptr);
  TKelvraBitmap empty;
  EXPECT_TRUE(DuplicateImage(&empty, copy));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ToolkitBitmap(), nullptr);

  for (int depth : kDepths) {
    SCOPED_TRACE(depth);
    auto image = test::PatternImage(13, 7, depth, 40 + depth);
    ASSERT_TRUE(image);
    image->Tag = depth;
    // copy still holds the image of the previous round, which the call replaces; the leak check at
    // the end covers the old ones.
    ASSERT_TRUE(DuplicateImage(image.get(), copy));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->BitsPerPixel, depth);
    EXPECT_EQ(copy->Width, 13);
    EXPECT_EQ(copy->Height, 7);
    EXPECT_EQ(copy->Tag, depth);
    EXPECT_EQ(test::Rows(*copy), test::Rows(*image));
    if (depth == 8) {
      std::vector<win32::RGBQUAD> a(256), b(256);
      image->GetPalette(0, 256, a.data());
      copy->GetPalette(0, 256, b.data());
      EXPECT_EQ(std::memcmp(a.data(), b.data(), 1024), 0);
    }
  }
}

TEST_F(KvMemoryTest, MemoryFormLayout) {
  // 8-bit, 4 × 2, pitch 4: 2 + 1024 + 8 + 8 bytes, the palette before the size.
  auto image = test::PatternImage(4, 2, 8, 9);
  ASSERT_EQ(image->BytesPerLine(), 4);
  ASSERT_EQ(ImageMemorySize(image.get()), 1042);
  // Four guard bytes follow the record so that a write past its end can be seen.
  ByteVector buffer(1042 + 4, 0xCC);
  // The return value points just past the record, where the next one can go.
  EXPECT_EQ(PutImage(buffer.data(), image.get()), buffer.data() + 1042);
  EXPECT_EQ(buffer[0], 8);
  EXPECT_EQ(buffer[1], 0);
  std::vector<win32::RGBQUAD> palette(256);
  image->GetPalette(0, 256, palette.data());
  EXPECT_EQ(std::memcmp(buffer.data() + 2, palette.data(), 1024), 0);
  // The size starts at 2 + 1024 = 1026: width 4, then height 2, each as four bytes with the lowest
  // first.
  EXPECT_EQ(ByteVector(buffer.begin() + 1026, buffer.begin() + 1034), (ByteVector{4, 0, 0, 0, 2, 0, 0, 0}));
  EXPECT_EQ(ByteVector(buffer.begin() + 1034, buffer.begin() + 1042), test::Rows(*image));
  EXPECT_EQ(buffer[1042], 0xCC) << "nothing written past the record";

  // No image: two zero bytes.
  EXPECT_EQ(ImageMemorySize(nullptr), 2);
  EXPECT_EQ(PutImage(buffer.data(), nullptr), buffer.data() + 2);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], 0);
}

TEST_F(KvMemoryTest, MemoryFormRoundTrip) {
  for (int depth : kDepths) {
    SCOPED_TRACE(depth);
    auto image = test::PatternImage(11, 5, depth, depth);
    const int size = ImageMemorySize(image.get());
    // At 24 bits, 11 pixels take 33 bytes, padded to 36, so the size is 10 + 36 x 5 = 190. At 8
    // bits it is 10 + 12 x 5 + 1024 = 1094.
    EXPECT_EQ(size, 10 + image->BytesPerLine() * 5 + (depth == 8 ? 1024 : 0));
    ByteVector buffer(size);
    ASSERT_EQ(PutImage(buffer.data(), image.get()), buffer.data() + size);
    std::unique_ptr<TKelvraBitmap> back;
    ASSERT_EQ(GetImage(buffer.data(), back), buffer.data() + size);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->BitsPerPixel, depth);
    EXPECT_EQ(back->Width, 11);
    EXPECT_EQ(back->Height, 5);
    EXPECT_EQ(test::Rows(*back), test::Rows(*image));
    // Writing the restored image again must give the same bytes, which also covers the 8-bit
    // palette that is not compared on its own here.
    ByteVector again(size);
    PutImage(again.data(), back.get());
    EXPECT_EQ(again, buffer);
  }
}

// GetImage has two outcomes that leave the caller's image in place. Depth 0 is a valid record and
// returns the position after its two bytes, while a bad record returns null.
TEST_F(KvMemoryTest, GetImageOfNoImageOrABadOneLeavesTheImageAlone) {
  auto kept = std::make_unique<TKelvraBitmap>();
  TKelvraBitmap* before = kept.get();
  const ByteVector none = test::Bytes().U16(0).Data();
  EXPECT_EQ(GetImage(none.data(), kept), none.data() + 2);
  EXPECT_EQ(kept.get(), before);

  struct Case {
    const char* name;
    ByteVector bytes;
  };
  // GetImage is given no buffer length, and three of these buffers end right after the size, so
  // the record must be refused before any pixel is read. 65536 x 4 x 65536 is 2^34, which would
  // come out as 0 in 32-bit arithmetic.
  const Case cases[] = {
      {"depth 7", test::Bytes().U16(7).I32(2).I32(2).Fill(16, 0).Data()},
      {"width 0", test::Bytes().U16(24).I32(0).I32(2).Data()},
      {"negative height", test::Bytes().U16(24).I32(2).I32(-2).Data()},
      {"pixels above 31 bits", test::Bytes().U16(32).I32(65536).I32(65536).Data()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetImage(c.bytes.data(), kept), nullptr);
    // Comparing the pointer shows that the object was not replaced, even by an equal one.
    EXPECT_EQ(kept.get(), before);
  }
}

}  // namespace
}  // namespace kelvra
