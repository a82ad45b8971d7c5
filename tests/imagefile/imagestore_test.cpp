// The image-store file: records at offsets, no sharing, and the offset bookkeeping.
#include "imagefile/imagestore.h"

#include <gtest/gtest.h>

#include <cstring>

#include "image_fixtures.h"
#include "platform/win32/gdi.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::ByteVector;

// Exercises the store functions that write and read one image record at a given offset of a file,
// and the function that gives the offset for the next record. The fixture holds one store path in
// narrow form for the byte helpers and in wide form for the store calls. Tests write records,
// check the raw bytes or read the images back, and confirm that no handle stays open. After each
// test the heap block and GDI object counts must be back at their starting values.
class ImageStoreTest : public ::testing::Test {
 protected:
  const win32::WCHAR* Path() const { return path_.c_str(); }
  void TearDown() override {
    EXPECT_EQ(win32::GetProcessHeapBlockCount(), heapBlocks_) << "a heap block leaked";
    EXPECT_EQ(win32::GdiLiveObjectCount(), gdiObjects_) << "a GDI object leaked";
  }
  // True when the store can be opened exclusively, i.e. no call left a handle open.
  bool StoreIsClosed() const {
    // Share mode 0 makes this open fail if any other handle to the file exists, so a handle left
    // behind by a store call shows up here.
    const win32::HANDLE h = win32::CreateFileW(Path(), win32::GENERIC_READ | win32::GENERIC_WRITE, 0, nullptr,
                                               win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == win32::INVALID_HANDLE_VALUE) return false;
    win32::CloseHandle(h);
    return true;
  }

  test::ScratchDir dir_;
  const std::string file_ = dir_.File("store.bin");
  const std::u16string path_ = dir_.WideFile("store.bin");
  const std::size_t heapBlocks_ = win32::GetProcessHeapBlockCount();
  const int gdiObjects_ = win32::GdiLiveObjectCount();
};

TEST_F(ImageStoreTest, NoImageIsTwoZeroBytesAtTheOffset) {
  // The filler shows which bytes a write touches and whether it cuts the file: only bytes 100 and
  // 101 may change, and the length must stay 200.
  test::WriteWholeFile(file_, ByteVector(200, 0xAA));
  EXPECT_TRUE(WriteStoredImage(Path(), 100, nullptr));
  ByteVector expected(200, 0xAA);
  expected[100] = expected[101] = 0;
  EXPECT_EQ(test::ReadWholeFile(file_), expected);
  EXPECT_TRUE(StoreIsClosed());
}

TEST_F(ImageStoreTest, RecordsRoundTripAndTakeTheirMemorySize) {
  // The store is created on first use; records follow each other at the offsets the
  // bookkeeping gives.
  std::vector<std::unique_ptr<TKelvraBitmap>> images;
  // The 8-bit image comes first because its palette makes its record the odd one: 10 + 1024 + 12 x
  // 4 = 1082 bytes. The 24-bit one after it takes 10 + 28 x 4 = 122, so the offsets run 0, 1082,
  // 1204 and so on.
  for (int depth : {8, 24, 1, 32, 4, 16}) images.push_back(test::PatternImage(9, 4, depth, depth));
  std::vector<std::uint32_t> offsets;
  std::uint32_t offset = 0;
  for (const auto& image : images) {
    offsets.push_back(offset);
    ASSERT_TRUE(WriteStoredImage(Path(), offset, image.get()));
    offset = NextStoredImageOffset(offset, image.get());
  }
  EXPECT_EQ(test::ReadWholeFile(file_).size(), offset) << "records are packed with nothing between them";

  // Reading starts only after the last write, so a record that ran into its neighbour would be
  // noticed.
  for (std::size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(images[i]->BitsPerPixel);
    std::unique_ptr<TKelvraBitmap> back;
    ASSERT_TRUE(ReadStoredImage(Path(), offsets[i], back));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->BitsPerPixel, images[i]->BitsPerPixel);
    EXPECT_EQ(back->Width, 9);
    EXPECT_EQ(back->Height, 4);
    EXPECT_EQ(test::Rows(*back), test::Rows(*images[i]));
    if (back->BitsPerPixel == 8) {
      std::vector<win32::RGBQUAD> a(256), b(256);
      images[i]->GetPalette(0, 256, a.data());
      back->GetPalette(0, 256, b.data());
      EXPECT_EQ(std::memcmp(a.data(), b.data(), 1024), 0);
    }
  }
  EXPECT_TRUE(StoreIsClosed());
}

TEST_F(ImageStoreTest, ReadingDepthZeroOrAFailureLeavesNoImage) {
  ASSERT_TRUE(WriteStoredImage(Path(), 0, nullptr));
  // The pointer starts with an image in it, so the null below proves that the read cleared it.
  // Reading depth 0 counts as success, and only the null pointer tells the caller that there was
  // no image.
  auto image = test::PatternImage(2, 2, 24, 1);
  EXPECT_TRUE(ReadStoredImage(Path(), 0, image));
  EXPECT_EQ(image, nullptr);

  // A record cut short, and an offset past the end.
  auto rgb = test::PatternImage(5, 5, 24, 2);
  ASSERT_TRUE(WriteStoredImage(Path(), 0, rgb.get()));
  ByteVector bytes = test::ReadWholeFile(file_);
  // The record is 10 + 16 x 5 = 90 bytes. The byte dropped is only padding of the last row, yet
  // the read must still refuse the record.
  bytes.resize(bytes.size() - 1);
  test::WriteWholeFile(file_, bytes);
  image = test::PatternImage(2, 2, 24, 1);
  EXPECT_FALSE(ReadStoredImage(Path(), 0, image));
  EXPECT_EQ(image, nullptr);
  // The failed read has emptied the pointer, so it needs a new image before the next case can show
  // anything.
  image = test::PatternImage(2, 2, 24, 1);
  EXPECT_FALSE(ReadStoredImage(Path(), 5000, image));
  EXPECT_EQ(image, nullptr);
  EXPECT_TRUE(StoreIsClosed());
}

TEST_F(ImageStoreTest, NoSharingWhileAnotherHandleHasTheFile) {
  auto image = test::PatternImage(3, 3, 24, 3);
  ASSERT_TRUE(WriteStoredImage(Path(), 0, image.get()));
  // The last two modes would let a reader in, and the last one a writer too. The store calls must
  // fail all the same, because they ask for exclusive use themselves.
  const win32::DWORD shares[] = {0, win32::FILE_SHARE_READ, win32::FILE_SHARE_READ | win32::FILE_SHARE_WRITE};
  for (win32::DWORD share : shares) {
    SCOPED_TRACE(share);
    const win32::HANDLE other = win32::CreateFileW(Path(), win32::GENERIC_READ, share, nullptr, win32::OPEN_EXISTING,
                                                   win32::FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, win32::INVALID_HANDLE_VALUE);
    std::unique_ptr<TKelvraBitmap> back = test::PatternImage(1, 1, 24, 1);
    EXPECT_FALSE(WriteStoredImage(Path(), 0, image.get()));
    EXPECT_FALSE(ReadStoredImage(Path(), 0, back));
    EXPECT_EQ(back, nullptr) << "a read that cannot open leaves no image";
    win32::CloseHandle(other);
  }
  std::unique_ptr<TKelvraBitmap> back;
  // Once the other handles are closed the record still reads, so the refused writes have not
  // damaged it.
  EXPECT_TRUE(ReadStoredImage(Path(), 0, back));
  EXPECT_NE(back, nullptr);
}

// The next offset is the old one plus the record size, or 0 when that sum passes 2^31. A missing
// image still takes two bytes.
TEST_F(ImageStoreTest, OffsetWrap) {
  auto image = test::PatternImage(10, 10, 24, 4);  // 10 + 32 × 10 = 330 bytes
  ASSERT_EQ(ImageMemorySize(image.get()), 330);
  const std::uint32_t top = 0x80000000u;
  struct Case {
    std::uint32_t offset;
    const TKelvraBitmap* image;
    std::uint32_t next;
  };
  // With 330 bytes, an offset of 2^31 - 329 leads to 2^31 + 1 and so back to 0. 0xFFFFFF00 + 330
  // would come out as 74 in 32-bit arithmetic and look like a valid offset, so the sum needs a
  // wider type.
  const Case cases[] = {
      {0, image.get(), 330},
      {100, nullptr, 102},
      {top - 330, image.get(), top},  // ends exactly at 2^31: no wrap
      {top - 329, image.get(), 0},    // would pass 2^31
      {top - 2, nullptr, top},
      {top - 1, nullptr, 0},
      {0xFFFFFF00u, image.get(), 0},  // the sum does not wrap 32 bits into a small offset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(NextStoredImageOffset(c.offset, c.image), c.next);
  }

  // After the wrap the next image overwrites the start of the store.
  auto first = test::PatternImage(10, 10, 24, 5);
  ASSERT_TRUE(WriteStoredImage(Path(), 0, first.get()));
  // The offset computed here is 0. The two images come from different seeds, so the rows read back
  // show which of them is in the store.
  ASSERT_TRUE(WriteStoredImage(Path(), NextStoredImageOffset(top - 329, image.get()), image.get()));
  std::unique_ptr<TKelvraBitmap> back;
  ASSERT_TRUE(ReadStoredImage(Path(), 0, back));
  EXPECT_EQ(test::Rows(*back), test::Rows(*image));
}

TEST_F(ImageStoreTest, OffsetsAbove2To31AreUnsigned) {
  // The store is sparse: only the record's bytes take space.
  const std::uint32_t offset = 0x80000010u;
  auto image = test::PatternImage(4, 4, 8, 6);
  // Taken as a signed 32-bit number this offset would be negative. The write uses it as given;
  // going back to 0 is left to NextStoredImageOffset.
  ASSERT_TRUE(WriteStoredImage(Path(), offset, image.get()));
  std::unique_ptr<TKelvraBitmap> back;
  ASSERT_TRUE(ReadStoredImage(Path(), offset, back));
  EXPECT_EQ(test::Rows(*back), test::Rows(*image));
}

}  // namespace
}  // namespace kelvra
