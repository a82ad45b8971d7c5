// The host's document writer: header bytes of each version and the stored picture, and
// the sample document read back through the image entry.
#include "host/docwriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../imagefile/image_fixtures.h"
#include "support/sample_digest.h"
#include "host/samples.h"
#include "imagefile/getimagebitmap.h"
#include "platform/win32/gdi.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::ByteVector;

// Each field gets a value of its own, so a swapped or dropped field changes the expected bytes.
// The empty third string covers a text of length zero. ImageCount and Image keep their defaults,
// which the version 11 case shows as a count of 1 with an empty slot.
DocumentFile WithStrings(std::int32_t version) {
  DocumentFile d;
  d.Version = version;
  d.Strings = {"one", "two", "", "four", "five"};
  d.IntegerA = 10;
  d.IntegerB = 20;
  d.IntegerC = 30;
  return d;
}

TEST(DocWriterTest, HeaderLayoutOfEachVersion) {
  test::ScratchDir dir;
  const std::string path = dir.File("doc.kvd");
  auto image = test::PatternImage(2, 2, 24, 1);
  ByteVector record;
  {
    // The expected record comes from WriteImageRecord itself, so the picture case proves only that
    // the document embeds that record unchanged, not how the record is laid out.
    const std::string recordPath = dir.File("record.bin");
    {
      auto f = test::CreateForWriting(recordPath);
      ASSERT_TRUE(WriteImageRecord(f.Get(), image.get()));
    }
    record = test::ReadWholeFile(recordPath);
  }
  // Appends the four strings that follow "one" from version 10 on.
  auto strings = [](Bytes b) { return b.Str("two").Str("").Str("four").Str("five"); };

  struct Case {
    const char* name;
    DocumentFile document;
    ByteVector expected;
  };
  std::vector<Case> cases;
  // Version 7 stores the first string and IntegerB alone.
  cases.push_back({"version 7", WithStrings(7), Bytes().I32(7).Str("one").I32(20).Data()});
  cases.push_back({"version 10", WithStrings(10), strings(Bytes().I32(10).Str("one")).I32(20).Data()});
  DocumentFile noImages = WithStrings(11);
  noImages.ImageCount = 0;
  cases.push_back({"version 11, no images", noImages, strings(Bytes().I32(11).Str("one")).I32(20).I32(0).Data()});
  // One slot is counted, then come IntegerC and a flag byte of 0 with no record behind it.
  cases.push_back({"version 11, empty slot", WithStrings(11),
                   strings(Bytes().I32(11).Str("one")).I32(20).I32(1).I32(30).U8(0).Data()});
  DocumentFile withImage = WithStrings(12);
  withImage.Image = image.get();
  // Version 12 puts IntegerA (10) ahead of IntegerB (20). The flag byte is 1 and the picture's
  // record follows it.
  cases.push_back({"version 12 with a picture", withImage,
                   strings(Bytes().I32(12).Str("one")).I32(10).I32(20).I32(1).I32(30).U8(1).Raw(record).Data()});
  TKelvraBitmap empty;
  DocumentFile emptyImage = WithStrings(12);
  emptyImage.Image = &empty;
  // A bitmap without pixels still counts as present: the flag is 1, and a 16-bit zero takes the
  // place of the record.
  cases.push_back({"an image without pixels", emptyImage,
                   strings(Bytes().I32(12).Str("one")).I32(10).I32(20).I32(1).I32(30).U8(1).U16(0).Data()});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same path serves each case in turn, so bytes left over from a longer earlier document
    // would also fail the comparison.
    ASSERT_TRUE(WriteDocumentFile(path.c_str(), c.document));
    EXPECT_EQ(test::ReadWholeFile(path), c.expected);
  }
}

TEST(DocWriterTest, AFailedWriteLeavesNoFile) {
  test::ScratchDir dir;
  EXPECT_FALSE(WriteDocumentFile(dir.File("no/such/folder/doc.kvd").c_str(), WithStrings(12)));
  // A picture whose pixels cannot be written (mode 2 needs its heap buffer).
  auto image = test::PatternImage(8, 8, 24, 2);
  DocumentFile d = WithStrings(12);
  d.Image = image.get();
  const std::string path = dir.File("doc.kvd");
  {
    // The inner block ends the heap failure before the path is checked. A writer that left a
    // half-written document behind would fail that check.
    test::HeapFailsAfter fail(0);
    EXPECT_FALSE(WriteDocumentFile(path.c_str(), d));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DocWriterTest, TheSampleDocumentHoldsTheTartan) {
  test::ScratchDir dir;
  const std::string path = dir.File("sample.kvd");
  // Counted before drawing, so objects that are already alive do not disturb the comparison.
  const int gdiObjects = win32::GdiLiveObjectCount();
  ASSERT_TRUE(WriteSampleDocument(path.c_str()));
  EXPECT_EQ(win32::GdiLiveObjectCount(), gdiObjects) << "drawing the sample leaked a GDI object";

  const win32::HBITMAP bitmap = GetImageBitmap(path.c_str());
  ASSERT_NE(bitmap, nullptr);
  win32::BITMAP info{};
  ASSERT_NE(win32::GetObject(bitmap, sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 640);
  EXPECT_EQ(info.bmHeight, 480);

  // The weave: at (100..103, 20) a green warp stripe crosses a navy weft stripe; in 2/2
  // twill the warp lies on top where (x + y) mod 4 is 0 or 1.
  std::vector<std::uint8_t> pixels(std::size_t(640) * 480 * 4);
  win32::BITMAPINFO header{};
  // The negative height asks for rows from the top down, so row y starts at y * 640 * 4. At 32
  // bits a pixel the rows need no padding.
  header.bmiHeader = {sizeof(header.bmiHeader), 640, -480, 1, 32, win32::BI_RGB, 0, 0, 0, 0, 0};
  const win32::HDC dc = win32::CreateCompatibleDC(nullptr);
  ASSERT_EQ(win32::GetDIBits(dc, bitmap, 0, 480, pixels.data(), &header, win32::DIB_RGB_COLORS), 480);
  win32::DeleteDC(dc);
  const win32::COLORREF green = win32::RGB(18, 86, 48), navy = win32::RGB(20, 32, 84);
  const int y = 20;
  for (int x = 100; x < 104; ++x) {
    const std::uint8_t* p = &pixels[(std::size_t(y) * 640 + x) * 4];
    // The bytes lie in the order blue, green, red. At y = 20 the sums 120 and 121 leave 0 and 1,
    // so x = 100 and 101 are green; 122 and 123 leave 2 and 3, so x = 102 and 103 are navy.
    EXPECT_EQ(win32::RGB(p[2], p[1], p[0]), (x + y) % 4 < 2 ? green : navy) << "x " << x;
  }
  // The dark selvedge frames the cloth.
  EXPECT_EQ(win32::RGB(pixels[2], pixels[1], pixels[0]), win32::RGB(8, 8, 8));
  // And every pixel is the one the Windows host program checks through kelvra.dll.
  EXPECT_EQ(sample::PixelDigest(pixels.data(), 640, 480), sample::kSamplePixelDigest);
  win32::DeleteObject(bitmap);
}

}  // namespace
}  // namespace kelvra
