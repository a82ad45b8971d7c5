// Reading a stored picture's rows in bands: the same bytes as the record reader at every
// depth, through all three sources (raw, inflated at once, inflated in chunks), and the
// block rules of ReadBlock kept on every path.
#include <gtest/gtest.h>

#include <algorithm>

#include "image_fixtures.h"
#include "imagefile/kvmemory.h"
#include "imagefile/picturerows.h"
#include "platform/imaging/bitmap.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::ByteVector;

// Rows that compress: stripes with a little pattern, any depth.
ByteVector StripedRows(std::uint32_t pitch, int height) {
  // Widening the pitch first makes the product a size_t instead of a 32-bit value.
  ByteVector rows(std::size_t(pitch) * height);
  // Seven neighbouring bytes share a value and three successive rows are equal, which gives zlib
  // its matches. Byte 15 of row 4 is (2 + 1) * 37 = 111.
  for (int y = 0; y < height; ++y)
    for (std::uint32_t i = 0; i < pitch; ++i) rows[std::size_t(y) * pitch + i] = std::uint8_t((i / 7 + y / 3) * 37);
  return rows;
}

// The zeros join the block before Record measures it, so the stored length counts them too and
// covers more than the stream itself.
ByteVector Padded(ByteVector block) {
  block.resize(block.size() + 64, 0);
  return block;
}

// Lays out depth, width, height, a palette at 8 bits only, then the block behind its length. The
// palette is 256 entries of four bytes, filled with 9 when none is given. The length comes from
// the block, so a file that ends too early has to be cut after this call.
ByteVector Record(int depth, int width, int height, const ByteVector& block, const ByteVector& palette = {}) {
  Bytes b;
  b.U16(std::uint16_t(depth)).I32(width).I32(height);
  if (depth == 8) b.Raw(palette.empty() ? ByteVector(1024, 9) : palette);
  return b.U32(std::uint32_t(block.size())).Raw(block).Data();
}

class PictureRowsTest : public ::testing::Test {
 protected:
  // Reads all rows in bands of `band`; false when the reader refuses at any point. Rows
  // handed out in place are taken only until the next read, as the reader allows.
  bool ReadAll(const ByteVector& bytes, std::uint32_t oneShot, int band, ByteVector& rows,
               StoredPictureLayout* layout = nullptr, bool* inPlace = nullptr) {
    test::WriteWholeFile(path_, bytes);
    auto f = test::OpenForReading(path_);
    PictureRowReader reader;
    if (!reader.Open(f.Get(), oneShot)) return false;
    if (layout) *layout = reader.Layout();
    if (inPlace) *inPlace = reader.RowsInPlace();
    const StoredPictureLayout& l = reader.Layout();
    rows.assign(l.PixelBytes, 0);
    // Holds one full band; a reader that works in place leaves it untouched.
    ByteVector scratch(std::size_t(band) * l.BytesPerLine);
    while (reader.RowsRead() < l.Height) {
      // The last band may be shorter: 23 rows in bands of 5 are read as 5, 5, 5, 5 and 3.
      const int n = std::min(band, l.Height - reader.RowsRead());
      // Taken before Next, because Next advances RowsRead and the offset would then point past
      // this band.
      const std::size_t at = std::size_t(reader.RowsRead()) * l.BytesPerLine;
      const std::uint8_t* got = reader.Next(scratch.data(), n);
      if (got == nullptr) return false;
      if (reader.RowsInPlace() == (got == scratch.data())) return false;  // in place or in the scratch, as told
      std::copy_n(got, std::size_t(n) * l.BytesPerLine, rows.begin() + std::ptrdiff_t(at));
    }
    // True therefore also means that a read after the last row gave null.
    return reader.Next(scratch.data(), 1) == nullptr;  // nothing past the last row
  }

  test::ScratchDir dir_;
  const std::string path_ = dir_.File("record.bin");
};

TEST_F(PictureRowsTest, RowsMatchTheRecordAtEveryDepthAndSource) {
  struct Source {
    const char* name;
    bool compress;
    std::uint32_t oneShot;
  };
  // The third value is the oneShot argument of Open: the large one lets the whole block be
  // inflated in one go, and 0 forces chunks.
  const Source sources[] = {{"raw", false, 1u << 30}, {"at once", true, 1u << 30}, {"in chunks", true, 0}};
  for (int depth : {1, 4, 8, 16, 24, 32}) {
    for (const Source& s : sources) {
      SCOPED_TRACE(std::to_string(depth) + " bits, " + s.name);
      // Width 37 leaves padding in the rows at 24 bits, 111 bytes in a pitch of 112, and 23 rows
      // do not divide evenly into bands of 5.
      const int width = 37, height = 23;
      const auto pitch = std::uint32_t(imaging::DibBytesPerLine(width, depth));
      const ByteVector pixels = s.compress ? StripedRows(pitch, height) : test::RandomBytes(pitch * height, 5);
      const ByteVector block = s.compress ? test::ZlibStream(pixels) : pixels;
      ASSERT_LT(block.size() < pixels.size(), s.compress ? 2 : 1);
      // Passed at every depth, but Record stores it only at 8 bits.
      const ByteVector palette = test::RandomBytes(1024, 3);
      ByteVector rows;
      StoredPictureLayout layout;
      bool inPlace = false;
      ASSERT_TRUE(ReadAll(Record(depth, width, height, block, palette), s.oneShot, 5, rows, &layout, &inPlace));
      EXPECT_EQ(rows, pixels);
      EXPECT_EQ(layout.Compressed, s.compress);
      EXPECT_EQ(inPlace, s.compress && s.oneShot != 0) << "only a block inflated at once is held";
      EXPECT_EQ(layout.BytesPerLine, pitch);
      // The colours of the values: the stored palette at 8 bits, the toolkit's default below.
      if (depth <= 8) {
        // A one-pixel image of the same depth supplies the default palette that the layout must
        // match at 1 and 4 bits.
        auto image = test::PatternImage(1, 1, depth, 3);
        win32::RGBQUAD expected[256];
        image->GetPalette(0, imaging::PaletteSize(depth), expected);
        for (int i = 0; i < imaging::PaletteSize(depth); ++i) {
          const win32::RGBQUAD& q = layout.Palette[std::size_t(i)];
          // Stored entries run blue, green, red, reserved, so entry 10 has its blue at byte 40 and
          // its red at byte 42.
          if (depth == 8) {
            EXPECT_EQ(q.rgbBlue, palette[4 * i]) << i;
            EXPECT_EQ(q.rgbRed, palette[4 * i + 2]) << i;
          } else {
            EXPECT_EQ(q.rgbBlue, expected[i].rgbBlue) << i;
            EXPECT_EQ(q.rgbRed, expected[i].rgbRed) << i;
          }
        }
      }
    }
  }
}

TEST_F(PictureRowsTest, StreamsMustGiveExactlyThePixels) {
  const int width = 64, height = 40;
  // 192 bytes is already a multiple of four, so the rows carry no padding.
  const std::uint32_t pitch = 64 * 3;
  const ByteVector pixels = StripedRows(pitch, height);
  const ByteVector stream = test::ZlibStream(pixels);
  ByteVector badChecksum = stream;
  // The last byte of a zlib stream belongs to its checksum, so the pixels still inflate correctly
  // and only the final check can fail.
  badChecksum.back() ^= 1;
  // Compressed afresh from fewer pixels, so the stream is valid in itself and only its inflated
  // size is wrong.
  const ByteVector shorter = test::ZlibStream(ByteVector(pixels.begin(), pixels.end() - 1));
  ByteVector longer = pixels;
  longer.push_back(0);
  ByteVector cut = stream;
  // Removes the four checksum bytes and the last two bytes of compressed data.
  cut.resize(stream.size() - 6);
  ByteVector checkBits = stream;
  // The first two bytes, read as a big-endian number, must be a multiple of 31; flipping the
  // lowest bit breaks that.
  checkBits[1] ^= 1;
  ByteVector dictionary = stream;
  dictionary[1] |= 0x20;
  // Taking off the remainder restores the multiple of 31, leaving the dictionary flag as the
  // reason to refuse. A header of 78 9C becomes 78 BC with the flag, remainder 1, and ends as 78
  // BB.
  dictionary[1] = std::uint8_t(dictionary[1] - (dictionary[0] * 256 + dictionary[1]) % 31);  // check bits still sound
  struct Case {
    const char* name;
    ByteVector record;
  };
  const Case cases[] = {
      {"a checksum off by one bit", Record(24, width, height, badChecksum)},
      {"a stream one byte short", Record(24, width, height, shorter)},
      {"a stream one byte short, padded to a longer stored length", Record(24, width, height, Padded(shorter))},
      {"a stream one byte long", Record(24, width, height, test::ZlibStream(longer))},
      {"a stream cut off", Record(24, width, height, cut)},
      {"header check bits off", Record(24, width, height, checkBits)},
      {"a preset dictionary asked for", Record(24, width, height, dictionary)},
      {"a raw block cut short", Bytes().U16(24).I32(width).I32(height).U32(pitch * height).Raw(pixels).Data()},
  };
  for (const Case& c : cases) {
    for (std::uint32_t oneShot : {1u << 30, 0u}) {
      SCOPED_TRACE(std::string(c.name) + (oneShot ? ", at once" : ", in chunks"));
      ByteVector record = c.record;
      // The record still declares all 7680 bytes, but the file now ends one byte before them.
      if (std::string(c.name) == "a raw block cut short") record.resize(record.size() - 1);
      ByteVector rows;
      EXPECT_FALSE(ReadAll(record, oneShot, 7, rows));
    }
  }
  // The unaltered stream must pass with the same size and bands, which ties the refusals above to
  // the alterations.
  ByteVector rows;
  EXPECT_TRUE(ReadAll(Record(24, width, height, stream), 0, 7, rows));
  EXPECT_EQ(rows, pixels);
}

TEST_F(PictureRowsTest, SizesAreCheckedAgainstTheStoredLength) {
  const ByteVector stream = test::ZlibStream(ByteVector(100, 0));
  // 48 MB of pixels cannot come from a stream this short, however long the file is.
  ByteVector padded = Record(24, 4096, 4096, stream);
  // The extra megabyte lies behind the block and is not counted in its stored length.
  padded.resize(padded.size() + (1 << 20), 0);
  ByteVector rows;
  EXPECT_FALSE(ReadAll(padded, 0, 1, rows));
  EXPECT_FALSE(ReadAll(Record(0, 0, 0, {}), 0, 1, rows)) << "depth 0: no picture";
  // Four rows of four bytes match the 16 stored bytes, so the depth is what has to be refused.
  EXPECT_FALSE(ReadAll(Record(2, 4, 4, ByteVector(16, 0)), 0, 1, rows)) << "no such depth";
}

}  // namespace
}  // namespace kelvra
