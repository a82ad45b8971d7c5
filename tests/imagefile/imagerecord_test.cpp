// The file form of an image record: layout, round trips at every depth, and stored sizes
// and depths that must fail cleanly before anything is allocated.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstring>

#include "image_fixtures.h"
#include "imagefile/compress.h"
#include "imagefile/kvmemory.h"
#include "platform/win32/gdi.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::ByteVector;

// Writes image records to a scratch file and reads them back, checking the exact bytes, the pixels
// and the refusal of malformed input. Write returns the bytes that a record takes, and Read puts
// given bytes in the same file before parsing them, so a test can alter a record between the two.
// Each test ends with a comparison of heap blocks and GDI objects against the counts taken when
// the fixture was built, which also covers the failure paths.
class ImageRecordTest : public ::testing::Test {
 protected:
  ByteVector Write(const TKelvraBitmap* image, std::uint8_t mode = kBlockModeZlib) {
    {
      // The inner scope closes the file before it is read back below.
      auto f = test::CreateForWriting(path_);
      EXPECT_TRUE(WriteImageRecord(f.Get(), image, mode));
    }
    return test::ReadWholeFile(path_);
  }
  ImageRecordResult Read(const ByteVector& bytes, std::unique_ptr<TKelvraBitmap>& image,
                         std::uint8_t mode = kBlockModeZlib, std::uint32_t* position = nullptr) {
    test::WriteWholeFile(path_, bytes);
    auto f = test::OpenForReading(path_);
    const ImageRecordResult r = ReadImageRecord(f.Get(), image, mode);
    // The position is taken while the file is still open, right after the record was parsed.
    if (position) *position = f.Position();
    return r;
  }
  // The test body's own images are destroyed by now, so a higher count means that a read or write
  // kept something.
  void TearDown() override {
    EXPECT_EQ(win32::GetProcessHeapBlockCount(), heapBlocks_) << "a heap block leaked";
    EXPECT_EQ(win32::GdiLiveObjectCount(), gdiObjects_) << "a GDI object leaked";
  }

  test::ScratchDir dir_;
  // Built from dir_, which therefore has to be declared first.
  const std::string path_ = dir_.File("record.bin");
  const std::size_t heapBlocks_ = win32::GetProcessHeapBlockCount();
  const int gdiObjects_ = win32::GdiLiveObjectCount();
};

// Pins the record byte by byte. Both a null pointer and an image without pixels are written as
// depth 0, two bytes with no size after them.
TEST_F(ImageRecordTest, Layout) {
  EXPECT_EQ(Write(nullptr), (ByteVector{0, 0}));
  TKelvraBitmap empty;
  EXPECT_EQ(Write(&empty), (ByteVector{0, 0}));

  // 24-bit: depth, width, height and the block; no palette.
  auto rgb = test::PatternImage(3, 2, 24, 1);
  const ByteVector rows = test::Rows(*rgb);
  // Three 24-bit pixels take 9 bytes, padded to 12, so two rows are 24 bytes and the raw record is
  // 10 + 24 = 34. Raw mode writes no length before the rows; zlib mode adds four bytes for it,
  // giving 38.
  EXPECT_EQ(Write(rgb.get(), kBlockModeRaw), Bytes().U16(24).I32(3).I32(2).Raw(rows).Data());
  const ByteVector stored = Write(rgb.get());
  EXPECT_EQ(ByteVector(stored.begin(), stored.begin() + 10), Bytes().U16(24).I32(3).I32(2).Data());
  EXPECT_EQ(stored.size(), 10 + 4 + rows.size()) << "random rows are stored raw, after their length";

  // 8-bit: the 1024 palette bytes between the height and the block.
  auto indexed = test::PatternImage(4, 2, 8, 2);
  std::vector<win32::RGBQUAD> palette(256);
  indexed->GetPalette(0, 256, palette.data());
  ByteVector paletteBytes(1024);
  std::memcpy(paletteBytes.data(), palette.data(), 1024);
  EXPECT_EQ(Write(indexed.get(), kBlockModeRaw),
            Bytes().U16(8).I32(4).I32(2).Raw(paletteBytes).Raw(test::Rows(*indexed)).Data());

  // 4-bit and 1-bit images carry no palette either.
  auto nibbles = test::PatternImage(5, 1, 4, 3);
  // Five 4-bit pixels are 20 bits, which take 3 bytes and are padded to 4, so the single row
  // brings the record to 14 bytes.
  EXPECT_EQ(Write(nibbles.get(), kBlockModeRaw).size(), 10u + 4u);
}

TEST_F(ImageRecordTest, RoundTripsAtEveryDepth) {
  for (int depth : {1, 4, 8, 16, 24, 32}) {
    for (std::uint8_t mode : {kBlockModeRaw, kBlockModeZlib}) {
      SCOPED_TRACE(testing::Message() << depth << " bits, mode " << int(mode));
      auto image = test::PatternImage(17, 9, depth, depth);
      // A flat band compresses, so mode 2 stores a stream for some depths.
      const ByteVector stored = Bytes().Raw(Write(image.get(), mode)).U8(0x77).Data();
      std::unique_ptr<TKelvraBitmap> back;
      std::uint32_t position = 0;
      ASSERT_EQ(Read(stored, back, mode, &position), ImageRecordResult::Image);
      EXPECT_EQ(position, stored.size() - 1) << "the file is left just after the record";
      EXPECT_EQ(back->BitsPerPixel, depth);
      EXPECT_EQ(back->Width, 17);
      EXPECT_EQ(back->Height, 9);
      EXPECT_EQ(test::Rows(*back), test::Rows(*image));
      if (depth == 8) {
        std::vector<win32::RGBQUAD> a(256), b(256);
        image->GetPalette(0, 256, a.data());
        back->GetPalette(0, 256, b.data());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), 1024), 0);
      }
    }
  }
}

// A row of 300 pixels is 900 bytes with no padding, so the raw rows would take 180,000 bytes. A
// record below 2000 can only come from a compressed block, which makes this the round trip that
// surely goes through the inflater.
TEST_F(ImageRecordTest, CompressedPixelsRoundTrip) {
  TKelvraBitmap flat;
  ASSERT_TRUE(flat.Create(300, 200, nullptr, 24));
  const ByteVector stored = Write(&flat);
  EXPECT_LT(stored.size(), 2000u) << "a flat picture is stored compressed";
  std::unique_ptr<TKelvraBitmap> back;
  ASSERT_EQ(Read(stored, back), ImageRecordResult::Image);
  EXPECT_EQ(test::Rows(*back), test::Rows(flat));
  // Reads the file that Read has just left at path_. The temporary file object lives to the end of
  // the whole expression, so its handle stays open during the call.
  EXPECT_EQ(ReadImageRecord(test::OpenForReading(path_).Get())->Width, 300) << "the one-argument form";
}

TEST_F(ImageRecordTest, DepthZeroIsNoImage) {
  std::unique_ptr<TKelvraBitmap> image;
  std::uint32_t position = 0;
  // The two bytes after the depth must stay unread: with depth 0 the record ends at position 2.
  EXPECT_EQ(Read({0, 0, 9, 9}, image, kBlockModeZlib, &position), ImageRecordResult::NoImage);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(position, 2u);
}

// Records that must fail cleanly: no image, no leak, and no allocation for sizes the file
// cannot back (the large ones would take gigabytes if they were allocated).
TEST_F(ImageRecordTest, BadRecordsFailCleanly) {
  const ByteVector stream = test::ZlibStream(ByteVector(100, 0));
  // A well-formed block, length first, whose stream inflates to 100 bytes. Cases that use it can
  // only be refused for their size, not for a broken stream.
  const ByteVector tiny = Bytes().U32(static_cast<std::uint32_t>(stream.size())).Raw(stream).Data();
  struct Case {
    const char* name;
    ByteVector bytes;
  };
  // The sizes are picked to pass one check and fail the next. 65536 x 4 x 16385 is 2^32 + 262,144,
  // which 32-bit arithmetic would see as 262,144. 40000 x 3 x 20000 is 2,400,000,000, above the
  // 31-bit limit of 2,147,483,647. 10000 x 3 x 10000 is 300,000,000, which fits but cannot come
  // from a few bytes. A 2 x 2 picture has 16 bytes of rows, so a length of 17 is too long and a
  // stream of 100 does not fit.
  const Case cases[] = {
      {"empty file", {}},
      {"half a depth", {24}},
      {"no size", Bytes().U16(24).Data()},
      {"no height", Bytes().U16(24).I32(4).Data()},
      {"depth 2", Bytes().U16(2).I32(4).I32(4).U32(16).Fill(16, 0).Data()},
      {"depth 7", Bytes().U16(7).I32(4).I32(4).U32(16).Fill(16, 0).Data()},
      {"depth 33", Bytes().U16(33).I32(1).I32(1).U32(5).Fill(5, 0).Data()},
      {"depth 65535", Bytes().U16(65535).I32(1).I32(1).U32(4).Fill(8, 0).Data()},
      {"width 0", Bytes().U16(24).I32(0).I32(4).U32(0).Data()},
      {"height 0", Bytes().U16(24).I32(4).I32(0).U32(0).Data()},
      {"negative width", Bytes().U16(24).I32(-4).I32(4).U32(48).Fill(48, 0).Data()},
      {"negative height", Bytes().U16(8).I32(4).I32(-1).Fill(1024, 0).U32(4).Fill(4, 0).Data()},
      {"most negative size", Bytes().U16(32).I32(INT32_MIN).I32(INT32_MIN).Data()},
      {"bytes per line x height wraps 32 bits", Bytes().U16(32).I32(65536).I32(16385).Raw(tiny).Data()},
      {"pixels above 31 bits", Bytes().U16(24).I32(40000).I32(20000).Raw(tiny).Data()},
      {"more pixels than the file could inflate to", Bytes().U16(24).I32(10000).I32(10000).Raw(tiny).Data()},
      {"raw block larger than the file", Bytes().U16(24).I32(1000).I32(1000).Fill(100, 0).Data()},
      {"palette cut short", Bytes().U16(8).I32(2).I32(2).Fill(1000, 0).Data()},
      {"no block length", Bytes().U16(24).I32(2).I32(2).Data()},
      {"block cut short", Bytes().U16(24).I32(2).I32(2).U32(16).Fill(10, 0).Data()},
      {"block length above n", Bytes().U16(24).I32(2).I32(2).U32(17).Fill(17, 0).Data()},
      {"stream of the wrong size", Bytes().U16(24).I32(2).I32(2).Raw(tiny).Data()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TKelvraBitmap> image;
    EXPECT_EQ(Read(c.bytes, image), ImageRecordResult::Failed);
    EXPECT_EQ(image, nullptr);
  }
}

#ifdef __linux__
// A few bytes of stream in a long file: the record is refused from the block's own length
// before the 48 MB of pixels are committed (measured in a child process, whose peak
// resident memory is this read's alone; the measure is Linux's).
TEST_F(ImageRecordTest, AShortStreamCommitsNoPixels) {
  const ByteVector stream = test::ZlibStream(ByteVector(100, 0));
  ByteVector bytes = Bytes().U16(24).I32(4096).I32(4096).U32(std::uint32_t(stream.size())).Raw(stream).Data();
  // The extra megabyte makes the file long enough that a limit based on file size would let the
  // picture through, since deflate can expand about a thousandfold. Only the block's own length
  // shows that the pixels cannot be there.
  bytes.resize(bytes.size() + (1 << 20), 0);
  test::WriteWholeFile(path_, bytes);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rusage before{};
    // The peak is a high-water mark that never falls, so the value before the read has to be
    // subtracted.
    getrusage(RUSAGE_SELF, &before);
    auto f = test::OpenForReading(path_);
    std::unique_ptr<TKelvraBitmap> image;
    const bool refused = ReadImageRecord(f.Get(), image, kBlockModeZlib) == ImageRecordResult::Failed;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // Linux gives ru_maxrss in KiB. The rows would take 12288 x 4096 bytes, which is 48 MiB, so
    // the 16 MiB limit leaves room for ordinary overhead and still catches a full commit.
    const long grownKiB = after.ru_maxrss - before.ru_maxrss;
    // _exit ends the child without running destructors or the rest of the test program, so the
    // scratch directory stays for the parent and no result is reported twice.
    _exit(refused && grownKiB < 16 * 1024 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so a child killed by a signal also fails
  // here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the read committed the pixels or succeeded";
}
#endif

}  // namespace
}  // namespace kelvra
