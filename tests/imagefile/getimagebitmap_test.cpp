// GetImageBitmap: the header of every version, the bitmap it returns, the read-only
// fallback, threads, and documents that must give 0 without leaking anything.
#include "imagefile/getimagebitmap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "image_fixtures.h"
#include "platform/win32/gdi.h"
#include "platform/win32/user.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::ByteVector;

// The stored-picture bytes of an image: presence flag 1 and the record in mode 2.
ByteVector PictureBytes(const TKelvraBitmap* image, const test::ScratchDir& dir) {
  const std::string path = dir.File("picture.bin");
  {
    // The inner scope closes the handle before the file is read back. CreateForWriting opens with
    // share mode 0, so on Windows a second open would be refused while this one lasts.
    // CREATE_ALWAYS empties a picture.bin left by an earlier call, so one folder serves repeated
    // calls.
    auto f = test::CreateForWriting(path);
    const std::uint8_t present = 1;
    win32::DWORD put = 0;
    win32::WriteFile(f.Get(), &present, 1, &put, nullptr);
    WriteImageRecord(f.Get(), image);
  }
  return test::ReadWholeFile(path);
}

// The header fields up to and including ImageCount, for a given version.
Bytes Header(std::int32_t version, std::int32_t imageCount) {
  // Integer C is left to the caller, because what follows the count differs between tests.
  // Header(12, 1) is 47 bytes: version 4, "title" 9, the four further strings 5 + 4 + 7 + 6, then
  // A, B and the count at 4 each.
  Bytes b;
  b.I32(version).Str("title");
  // The lengths differ and one string is empty, so a reader that skips or adds a string ends at
  // another offset.
  if (version >= 8) b.Str("a").Str("").Str("ccc").Str("dd");
  if (version >= 12) b.I32(111);
  b.I32(222);
  // Below version 11 the imageCount argument has no effect on the bytes.
  if (version >= 11) b.I32(imageCount);
  return b;
}

// The pixels of a returned bitmap as 32-bit top-down rows.
ByteVector BitmapPixels(win32::HBITMAP bitmap, int& width, int& height, int& bits) {
  win32::BITMAP info{};
  EXPECT_NE(win32::GetObject(bitmap, sizeof(info), &info), 0);
  width = info.bmWidth;
  height = info.bmHeight;
  bits = info.bmBitsPixel;
  // Rows of 32-bit pixels are already a multiple of four bytes, so there is no padding: 21 x 13
  // pixels need 84 * 13 = 1092 bytes.
  ByteVector pixels(std::size_t(width) * 4 * height);
  win32::BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(header.bmiHeader);
  header.bmiHeader.biWidth = width;
  // A negative height asks GDI for the top row first, the order ShownPixels uses. With a positive
  // one the two pictures would compare upside down.
  header.bmiHeader.biHeight = -height;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = win32::BI_RGB;
  const win32::HDC dc = win32::CreateCompatibleDC(nullptr);
  // GetDIBits returns the number of rows it copied, so anything but the full height is a failure.
  // The bitmap must not be selected into a DC during this call.
  EXPECT_EQ(win32::GetDIBits(dc, bitmap, 0, height, pixels.data(), &header, win32::DIB_RGB_COLORS), height);
  win32::DeleteDC(dc);
  return pixels;
}

// What the image shows, as 32-bit rows: each pixel's colour converted by GDI itself from
// the image's own depth.
ByteVector ShownPixels(TKelvraBitmap& image) {
  // The vector starts as zeros and the loop writes three bytes per pixel, so the fourth byte of
  // each pixel stays 0. Callers clear that byte in the bitmap's pixels before comparing.
  ByteVector pixels(std::size_t(image.Width) * 4 * image.Height);
  const win32::HDC dc = image.GetDC();
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      const win32::COLORREF c = win32::GetPixel(dc, x, y);
      // Pixel (2, 1) of a 21-pixel-wide image starts at (1 * 21 + 2) * 4 = 92.
      std::uint8_t* p = pixels.data() + (std::size_t(y) * image.Width + x) * 4;
      // Blue goes first, as in a 32-bit DIB; a COLORREF holds red in its lowest byte, so copying
      // it whole would swap the two.
      p[0] = win32::GetBValue(c);
      p[1] = win32::GetGValue(c);
      p[2] = win32::GetRValue(c);
    }
  image.ReleaseDC(dc);
  return pixels;
}

// The fixture records the heap block and GDI object counts before the test body runs and compares
// them afterwards. A test must therefore delete each bitmap it gets and let its images go out of
// scope.
class GetImageBitmapTest : public ::testing::Test {
 protected:
  // With the default name, a later call overwrites the earlier document. Tests that need several
  // at once must pass different names.
  std::string Document(const ByteVector& bytes, const std::string& name = "doc.kvd") {
    const std::string path = dir_.File(name);
    test::WriteWholeFile(path, bytes);
    return path;
  }
  // True when the file can be opened exclusively: the call left no handle on it.
  static bool IsClosed(const std::string& path) {
    const win32::HANDLE h = win32::CreateFileA(path.c_str(), win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING,
                                               win32::FILE_ATTRIBUTE_NORMAL, nullptr);
    // A missing file gives false as well, so the answer means something only for a path that
    // exists.
    if (h == win32::INVALID_HANDLE_VALUE) return false;
    win32::CloseHandle(h);
    return true;
  }
  // This runs after the test body's locals are destroyed, so images and guards declared there no
  // longer count.
  void TearDown() override {
    EXPECT_EQ(win32::GetProcessHeapBlockCount(), heapBlocks_) << "a heap block leaked";
    EXPECT_EQ(win32::GdiLiveObjectCount(), gdiObjects_) << "a GDI object leaked";
  }

  test::ScratchDir dir_;
  const std::size_t heapBlocks_ = win32::GetProcessHeapBlockCount();
  const int gdiObjects_ = win32::GdiLiveObjectCount();
};

TEST_F(GetImageBitmapTest, WhichVersionsCarryAPicture) {
  auto image = test::PatternImage(6, 4, 24, 1);
  const ByteVector picture = PictureBytes(image.get(), dir_);
  struct Case {
    const char* name;
    ByteVector bytes;
    bool hasPicture;
  };
  // The picture follows even in the cases that must give none, so a null result comes from the
  // header or flags and not from missing data. In the string-count case the numbers after version
  // 12 are five counts of 0 or less, then A = 1, B = 2, image count 1 and C = 3.
  const Case cases[] = {
      // Versions before 11 end after integer B; what follows is not read.
      {"version 7: one string and B", Header(7, 0).Raw(picture).Data(), false},
      {"version 8: five strings and B", Header(8, 0).Raw(picture).Data(), false},
      {"version 10", Header(10, 0).Raw(picture).Data(), false},
      {"version 11, image count 0", Header(11, 0).I32(0).Raw(picture).Data(), false},
      {"version 11, image count -1", Header(11, -1).I32(0).Raw(picture).Data(), false},
      {"version 11, image count 1", Header(11, 1).I32(333).Raw(picture).Data(), true},
      {"version 12: integer A before B", Header(12, 1).I32(333).Raw(picture).Data(), true},
      {"version 40", Header(40, 3).I32(333).Raw(picture).Data(), true},
      {"string counts 0 and below read no text",
       Bytes().I32(12).I32(0).I32(-5).I32(INT32_MIN).I32(0).I32(-1).I32(1).I32(2).I32(1).I32(3).Raw(picture).Data(),
       true},
      {"presence flag 0", Header(12, 1).I32(0).U8(0).Raw(picture).Data(), false},
      {"bits per pixel 0", Header(12, 1).I32(0).U8(1).U16(0).Raw(picture).Data(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Document(c.bytes);
    const win32::HBITMAP bitmap = GetImageBitmap(path.c_str());
    EXPECT_EQ(bitmap != nullptr, c.hasPicture);
    // The caller owns the returned bitmap; leaving it would fail the GDI count in TearDown.
    if (bitmap) win32::DeleteObject(bitmap);
    EXPECT_TRUE(IsClosed(path));
  }
}

TEST_F(GetImageBitmapTest, TheBitmapIsTheDisplayFormatCopyOfThePicture) {
  const win32::HDC display = win32::GetDC(nullptr);
  ASSERT_NE(display, nullptr);
  const int displayBits = win32::GetDeviceCaps(display, win32::BITSPIXEL);
  win32::ReleaseDC(nullptr, display);
  for (int depth : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(depth);
    // A width of 21 leaves the last byte of a row partly used at low depths. At depth 1 a row
    // takes 3 bytes with 5 bits used in the last, which PatternImage masks with 0xF8.
    auto image = test::PatternImage(21, 13, depth, 100 + depth);
    const std::string path = Document(Header(12, 1).I32(0).Raw(PictureBytes(image.get(), dir_)).Data());
    // Counted after the image exists and its bytes are written, so the difference below belongs to
    // GetImageBitmap alone.
    const int objects = win32::GdiLiveObjectCount();
    const win32::HBITMAP bitmap = GetImageBitmap(path.c_str());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(win32::GdiLiveObjectCount(), objects + 1) << "the bitmap is all that is left";
    // A device-dependent bitmap of the display's depth, whatever the image's.
    win32::DIBSECTION section{};
    // GetObject fills a whole DIBSECTION for a DIB section but just a BITMAP for a
    // device-dependent bitmap, so the returned size tells the two apart.
    EXPECT_EQ(win32::GetObject(bitmap, sizeof(section), &section), int{sizeof(win32::BITMAP)});
    int width = 0, height = 0, bits = 0;
    const ByteVector pixels = BitmapPixels(bitmap, width, height, bits);
    EXPECT_EQ(width, 21);
    EXPECT_EQ(height, 13);
    EXPECT_EQ(bits, displayBits);
    ByteVector colours = pixels;
    // The fourth byte of a 32-bit pixel is no part of the colour, and ShownPixels leaves it 0.
    for (std::size_t i = 3; i < colours.size(); i += 4) colours[i] = 0;
    EXPECT_EQ(colours, ShownPixels(*image));
    win32::DeleteObject(bitmap);
  }
}

TEST_F(GetImageBitmapTest, AReadOnlyFileIsReadThroughTheSecondOpen) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine run as root opens a file without write permission for writing, so the first open "
                  "cannot be made to fail here";
#endif
  auto image = test::PatternImage(3, 3, 24, 2);
  const std::string path = Document(Header(12, 1).I32(0).Raw(PictureBytes(image.get(), dir_)).Data());
  // Clearing the write bits makes an open for reading and writing fail while one for reading still
  // works. The probe below confirms this first; otherwise a bitmap could come from the first open
  // and prove nothing about the second.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(win32::CreateFileA(path.c_str(), win32::GENERIC_READ | win32::GENERIC_WRITE, win32::FILE_SHARE_READ,
                               nullptr, win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr),
            win32::INVALID_HANDLE_VALUE)
      << "the first open must fail for the fallback to be shown";
  const win32::HBITMAP bitmap = GetImageBitmap(path.c_str());
  EXPECT_NE(bitmap, nullptr);
  win32::DeleteObject(bitmap);
}

TEST_F(GetImageBitmapTest, MissingLockedOrNoFile) {
  EXPECT_EQ(GetImageBitmap(nullptr), nullptr);
  EXPECT_EQ(GetImageBitmap(dir_.File("missing.kvd").c_str()), nullptr);
  EXPECT_EQ(GetImageBitmap(dir_.Path().string().c_str()), nullptr) << "a folder";
  // The document is sound, so the lock is the one reason left for a null result.
  auto image = test::PatternImage(3, 3, 24, 2);
  const std::string path = Document(Header(12, 1).I32(0).Raw(PictureBytes(image.get(), dir_)).Data());
  // Another handle holding the document without sharing keeps both opens out.
  const win32::HANDLE held = win32::CreateFileA(path.c_str(), win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING,
                                                win32::FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, win32::INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetImageBitmap(path.c_str()), nullptr);
  // On Windows the scratch folder could not be removed while this handle was open.
  win32::CloseHandle(held);
}

TEST_F(GetImageBitmapTest, WithoutZlibACompressedPictureGivesZero) {
  TKelvraBitmap flat;
  ASSERT_TRUE(flat.Create(64, 64, nullptr, 24));
  const std::string path = Document(Header(12, 1).I32(0).Raw(PictureBytes(&flat, dir_)).Data());
  // The guard must come after the document is built. Without zlib the writer stores blocks raw,
  // and a raw block can be read without zlib, so the call would succeed.
  test::ZlibAbsent absent;
  EXPECT_EQ(GetImageBitmap(path.c_str()), nullptr);
  EXPECT_TRUE(IsClosed(path));
}

TEST_F(GetImageBitmapTest, ManyThreadsAtOnce) {
  std::vector<std::string> paths;
  std::vector<std::unique_ptr<TKelvraBitmap>> images;
  for (int i = 0; i < 4; ++i) {
    images.push_back(test::PatternImage(40 + i, 30, i % 2 ? 24 : 8, 7 + i));
    paths.push_back(Document(Header(12, 1).I32(0).Raw(PictureBytes(images.back().get(), dir_)).Data(),
                             "doc" + std::to_string(i) + ".kvd"));
  }
  std::vector<ByteVector> expected;
  // The expected pixels are taken before any thread starts, so the images and their DCs stay on
  // this thread. The workers share just the paths and these vectors, which they read without
  // changing.
  for (auto& image : images) expected.push_back(ShownPixels(*image));

  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 10; ++round) {
        // Threads 0 and 4 follow the same sequence of documents, and thread 0 in round 1 takes the
        // one thread 1 had in round 0.
        const int i = (t + round) % 4;  // threads share documents too
        const win32::HBITMAP bitmap = GetImageBitmap(paths[i].c_str());
        if (bitmap == nullptr) {
          ++mismatches;
          continue;
        }
        int w = 0, h = 0, bits = 0;
        ByteVector pixels = BitmapPixels(bitmap, w, h, bits);
        for (std::size_t k = 3; k < pixels.size(); k += 4) pixels[k] = 0;
        if (pixels != expected[i]) ++mismatches;
        win32::DeleteObject(bitmap);
      }
    });
  // The threads use this function's locals by reference, so they must finish before it returns.
  // Joining also lets their bitmaps be deleted before the leak counts are compared.
  for (auto& t : threads) t.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// Every prefix of a sound document (a file cut short anywhere) gives 0 and leaks nothing.
TEST_F(GetImageBitmapTest, EveryTruncationFailsCleanly) {
  for (int depth : {8, 24}) {
    auto image = test::PatternImage(5, 3, depth, 9);
    const ByteVector whole = Header(12, 1).I32(0).Raw(PictureBytes(image.get(), dir_)).Data();
    const std::string path = Document(whole);
    // The uncut document must work first, or the failures below could have another cause than the
    // cut.
    const win32::HBITMAP bitmap = GetImageBitmap(path.c_str());
    ASSERT_NE(bitmap, nullptr);
    win32::DeleteObject(bitmap);
    // The header takes bytes 0 to 46, C 47 to 50 and the presence flag byte 51, so n = 51 ends
    // just before the flag and larger cuts fall inside the record. The full length is left out.
    for (std::size_t n = 0; n < whole.size(); ++n) {
      SCOPED_TRACE(n);
      const std::string cut = Document(ByteVector(whole.begin(), whole.begin() + std::ptrdiff_t(n)));
      EXPECT_EQ(GetImageBitmap(cut.c_str()), nullptr);
    }
  }
}

// Documents that must give 0 cleanly: hand-made damage, and every input the fuzz target
// of GetImageBitmap found troublesome.
TEST_F(GetImageBitmapTest, DamagedDocumentsFailCleanly) {
  struct Case {
    const char* name;
    ByteVector bytes;
  };
  // After the flag come depth, width, height, block length and payload. The huge size is 30000 *
  // 30000 * 4 = 3,600,000,000 bytes, which fits an unsigned 32-bit number but not a signed one.
  // One 24-bit pixel makes a padded row of 4 bytes, so a length of 5 is above n. For 4 x 4 pixels
  // n is 48, so a length of 6 means a stream, and bytes of 7 are no zlib header.
  const Case cases[] = {
      {"empty file", {}},
      {"string count past the end", Bytes().I32(12).I32(1000).Fill(10, 'x').Data()},
      {"string count 2^31-1", Bytes().I32(12).I32(INT32_MAX).Data()},
      {"huge size in a tiny file", Header(12, 1).I32(0).U8(1).U16(32).I32(30000).I32(30000).U32(4).Data()},
      {"depth 3", Header(12, 1).I32(0).U8(1).U16(3).I32(4).I32(4).U32(8).Fill(8, 0).Data()},
      {"negative width", Header(12, 1).I32(0).U8(1).U16(24).I32(-1).I32(4).U32(8).Fill(8, 0).Data()},
      {"block length above n", Header(12, 1).I32(0).U8(1).U16(24).I32(1).I32(1).U32(5).Fill(5, 0).Data()},
      {"stream that is not zlib", Header(12, 1).I32(0).U8(1).U16(24).I32(4).I32(4).U32(6).Fill(6, 7).Data()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Document(c.bytes);
    EXPECT_EQ(GetImageBitmap(path.c_str()), nullptr);
    // A failed read must close its handle too; the next case writes to the same path.
    EXPECT_TRUE(IsClosed(path));
  }
}

}  // namespace
}  // namespace kelvra
