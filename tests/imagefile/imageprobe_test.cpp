// Describing a document's stored picture: each state with its reason, the record's
// fields, and the pixel check that tells damaged pixel data apart.
#include "imagefile/imageprobe.h"

#include <gtest/gtest.h>

#include "image_fixtures.h"
#include "imagefile/compress.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::ByteVector;

// Writes small document files byte by byte and checks how DescribeStoredPicture classifies each
// one. The helper here gives the shared start of the records: a version 12 header with image count
// 1, after which a test appends the presence flag, depth, size and pixel block. The tests then
// walk through the states: a table for stored, absent and damaged pictures, a broken checksum that
// only decoding finds, and files that cannot be opened at all.
Bytes Header12() { return Bytes().I32(12).Str("t").Str("").Str("").Str("").Str("").I32(0).I32(0).I32(1).I32(0); }

TEST(ImageProbeTest, StatesAndReasons) {
  test::ScratchDir dir;
  const ByteVector stream = test::ZlibStream(ByteVector(48, 0));
  // The stored length of the stream is below the 48 bytes of pixels, and that is what marks a
  // block as compressed; a length of exactly 48 means raw rows.
  const auto m = static_cast<std::uint32_t>(stream.size());
  struct Case {
    const char* name;
    ByteVector bytes;
    PictureState state;
    const char* reason;  // a part of the reason
  };
  // The good size is 4 x 4 at 24 bits: 12 bytes per line, already a multiple of 4, so 48 bytes in
  // all. That is why 49 is too long. A block that claims 40 bytes but has 30 behind it passes that
  // limit and fails on the file's end. 9000 x 9000 needs 27000 x 9000 = 243,000,000 bytes, far
  // beyond what deflate can pack into so short a stream.
  const Case cases[] = {
      {"compressed picture", Header12().U8(1).U16(24).I32(4).I32(4).U32(m).Raw(stream).Data(), PictureState::Stored, ""},
      {"raw picture", Header12().U8(1).U16(24).I32(4).I32(4).U32(48).Fill(48, 1).Data(), PictureState::Stored, ""},
      {"old version", Bytes().I32(10).Str("").Str("").Str("").Str("").Str("").I32(0).Data(), PictureState::NotStored,
       "version 10"},
      {"image count 0", Bytes().I32(11).Str("").Str("").Str("").Str("").Str("").I32(0).I32(0).Data(),
       PictureState::NotStored, "image count 0"},
      {"empty slot", Header12().U8(0).Data(), PictureState::NotStored, "slot is empty"},
      {"depth 0", Header12().U8(1).U16(0).Data(), PictureState::NotStored, "0 bits per pixel"},
      {"header cut short", Bytes().I32(12).I32(50).Data(), PictureState::Damaged, "header"},
      {"no presence flag", Header12().Data(), PictureState::Damaged, "ends before the picture"},
      {"record cut short", Header12().U8(1).U16(24).I32(4).Data(), PictureState::Damaged, "ends early"},
      {"bad depth", Header12().U8(1).U16(12).I32(4).I32(4).Data(), PictureState::Damaged, "12 bits per pixel"},
      {"bad size", Header12().U8(1).U16(24).I32(-4).I32(4).Data(), PictureState::Damaged, "-4 x 4"},
      {"palette cut short", Header12().U8(1).U16(8).I32(4).I32(4).Fill(20, 0).Data(), PictureState::Damaged, "palette"},
      {"no block", Header12().U8(1).U16(24).I32(4).I32(4).Data(), PictureState::Damaged, "pixel block is missing"},
      {"block too long", Header12().U8(1).U16(24).I32(4).I32(4).U32(49).Fill(49, 0).Data(), PictureState::Damaged,
       "more than the picture's 48"},
      {"block past the end", Header12().U8(1).U16(24).I32(4).I32(4).U32(40).Fill(30, 0).Data(), PictureState::Damaged,
       "past the end"},
      {"more pixels than the stream can hold", Header12().U8(1).U16(24).I32(9000).I32(9000).U32(m).Raw(stream).Data(),
       PictureState::Damaged, "cannot inflate from"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("doc.kvd");
    test::WriteWholeFile(path, c.bytes);
    const StoredPictureInfo info = DescribeStoredPicture(path.c_str(), true);
    EXPECT_EQ(info.State, c.state);
    // An empty expected reason is found in every string, so the Stored rows put no condition on
    // the reason.
    EXPECT_NE(info.Reason.find(c.reason), std::string::npos) << info.Reason;
    // The file size must be filled in for each state in the table, damaged headers included.
    EXPECT_EQ(info.FileBytes, c.bytes.size());
    if (c.state == PictureState::Stored) {
      EXPECT_TRUE(info.PixelsChecked);
      EXPECT_EQ(info.Header.Version, 12);
      EXPECT_EQ(info.Header.ImageCount, 1);
      EXPECT_EQ(info.BitsPerPixel, 24);
      EXPECT_EQ(info.Width, 4);
      EXPECT_EQ(info.Height, 4);
      EXPECT_EQ(info.BytesPerLine, 12u);
      EXPECT_EQ(info.PixelBytes, 48u);
    }
  }
}

TEST(ImageProbeTest, PixelDataThatDoesNotInflateIsFoundOnlyWhenDecoding) {
  test::ScratchDir dir;
  ByteVector stream = test::ZlibStream(ByteVector(48, 0));
  // A zlib stream ends with a four-byte Adler-32, so this changes the checksum and leaves the
  // compressed data and the block length as they were.
  stream[stream.size() - 2] ^= 0x55;  // the checksum no longer matches
  const std::string path = dir.File("doc.kvd");
  test::WriteWholeFile(path,
                       Header12().U8(1).U16(24).I32(4).I32(4).U32(std::uint32_t(stream.size())).Raw(stream).Data());

  const StoredPictureInfo quick = DescribeStoredPicture(path.c_str(), false);
  EXPECT_EQ(quick.State, PictureState::Stored);
  EXPECT_TRUE(quick.Compressed);
  EXPECT_EQ(quick.StoredBytes, stream.size());
  // Without decoding, the block is judged by its length alone, so Stored here does not promise
  // that the pixels can be read.
  EXPECT_FALSE(quick.PixelsChecked);

  const StoredPictureInfo full = DescribeStoredPicture(path.c_str(), true);
  EXPECT_EQ(full.State, PictureState::Damaged);
  EXPECT_NE(full.Reason.find("does not inflate"), std::string::npos);

  // With zlib absent the pixels cannot be judged, so the same file is reported as Undecoded
  // instead of Damaged.
  test::ZlibAbsent absent;
  EXPECT_EQ(DescribeStoredPicture(path.c_str(), true).State, PictureState::Undecoded);
}

TEST(ImageProbeTest, FilesThatCannotBeOpened) {
  test::ScratchDir dir;
  const StoredPictureInfo missing = DescribeStoredPicture(dir.File("nothing.kvd").c_str(), false);
  EXPECT_EQ(missing.State, PictureState::Unopened);
  EXPECT_EQ(missing.Reason, "no such file");

  const std::string path = dir.File("held.kvd");
  // The file itself is a valid record with an empty slot; only the open handle can make the result
  // Unopened.
  test::WriteWholeFile(path, Header12().U8(0).Data());
  // Share mode 0 refuses any further open of the file until this handle is closed.
  const win32::HANDLE held = win32::CreateFileA(path.c_str(), win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING,
                                                win32::FILE_ATTRIBUTE_NORMAL, nullptr);
  const StoredPictureInfo busy = DescribeStoredPicture(path.c_str(), false);
  win32::CloseHandle(held);
  EXPECT_EQ(busy.State, PictureState::Unopened);
  EXPECT_EQ(busy.OpenError, win32::ERROR_SHARING_VIOLATION);
}

}  // namespace
}  // namespace kelvra
