// The host's document writer: header bytes of each version and the stored picture, and
// the sample document read back through the image entry.
#include "host/docwriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../imagefile/image_fixtures.h"
#include "host/samples.h"
#include "imagefile/getimagebitmap.h"
#include "platform/win32/gdi.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::ByteVector;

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
    const std::string recordPath = dir.File("record.bin");
    {
      auto f = test::CreateForWriting(recordPath);
      ASSERT_TRUE(WriteImageRecord(f.Get(), image.get()));
    }
    record = test::ReadWholeFile(recordPath);
  }
  auto strings = [](Bytes b) { return b.Str("two").Str("").Str("four").Str("five"); };

  struct Case {
    const char* name;
    DocumentFile document;
    ByteVector expected;
  };
  std::vector<Case> cases;
  cases.push_back({"version 7", WithStrings(7), Bytes().I32(7).Str("one").I32(20).Data()});
  cases.push_back({"version 10", WithStrings(10), strings(Bytes().I32(10).Str("one")).I32(20).Data()});
  DocumentFile noImages = WithStrings(11);
  noImages.ImageCount = 0;
  cases.push_back({"version 11, no images", noImages, strings(Bytes().I32(11).Str("one")).I32(20).I32(0).Data()});
  cases.push_back({"version 11, empty slot", WithStrings(11),
                   strings(Bytes().I32(11).Str("one")).I32(20).I32(1).I32(30).U8(0).Data()});
  DocumentFile withImage = WithStrings(12);
  withImage.Image = image.get();
  cases.push_back({"version 12 with a picture", withImage,
                   strings(Bytes().I32(12).Str("one")).I32(10).I32(20).I32(1).I32(30).U8(1).Raw(record).Data()});
  TKelvraBitmap empty;
  DocumentFile emptyImage = WithStrings(12);
  emptyImage.Image = &empty;
  cases.push_back({"an image without pixels", emptyImage,
                   strings(Bytes().I32(12).Str("one")).I32(10).I32(20).I32(1).I32(30).U8(1).U16(0).Data()});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
    test::HeapFailsAfter fail(0);
    EXPECT_FALSE(WriteDocumentFile(path.c_str(), d));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DocWriterTest, TheSampleDocumentHoldsTheTartan) {
  test::ScratchDir dir;
  const std::string path = dir.File("sample.kvd");
  const int gdiObjects = win32::GdiLiveObjectCount();
  ASSERT_TRUE(WriteSampleDocument(path.c_str()));
  EXPECT_EQ(win32::GdiLiveObjectCount(), gdiObjects) << "drawing the sample leaked a GDI object";

  const win32::HBITMAP bitmap = GetImageBitmap(path.c_str());
  ASSERT_NE(bitmap, nullptr);
  win32::BITMAP info{};
  ASSERT_NE(win32::GetObject(bitmap, sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 640);
  EXPECT_EQ(info.bmHeight, 480);

  // The same picture drawn again shows the weave: warp on top where (x + y) mod 4 < 2,
  // weft elsewhere, so along a row of one weft colour both colours alternate in pairs.
  auto picture = MakeSamplePicture(640, 480);
  ASSERT_NE(picture, nullptr);
  const win32::HDC dc = picture->GetDC();
  const int y = 100;
  const int x0 = 201;  // inside the frame, away from stripe edges of this sett
  const win32::COLORREF warpOnTop = win32::GetPixel(dc, x0 + (4 - (x0 + y) % 4) % 4, y);
  const win32::COLORREF weftOnTop = win32::GetPixel(dc, x0 + (6 - (x0 + y) % 4) % 4, y);
  picture->ReleaseDC(dc);
  EXPECT_NE(warpOnTop, weftOnTop);
  win32::DeleteObject(bitmap);
}

}  // namespace
}  // namespace kelvra
