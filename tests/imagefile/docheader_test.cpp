// ReadDocumentHeader on its own: which fields each version carries, read to the byte.
// Each header is followed by bytes that would read as more strings or integers, so a
// version that takes the wrong fields ends at the wrong place.
#include <gtest/gtest.h>

#include "imagefile/getimagebitmap.h"
#include "imagefile_fixtures.h"

namespace kelvra {
namespace {

using test::Bytes;

TEST(ReadDocumentHeader, EachVersionReadsItsFieldsToTheByte) {
  struct Case {
    std::int32_t version;
    Bytes fields;         // after the version
    std::uint32_t end;    // where reading stops
    std::int32_t images;  // the image count read
  };
  // Four more strings of one byte each ("x"), then integers: read wrongly, a version
  // lands elsewhere.
  const auto strings = [] { return Bytes().Str("t").Str("a").Str("b").Str("c").Str("d"); };
  const Case cases[] = {
      {7, Bytes().Str("t").I32(5).I32(1).I32(1).I32(1), 4 + 5 + 4, 0},  // one string, B
      {8, strings().I32(5).I32(1).I32(1), 4 + 25 + 4, 0},               // five strings, B
      {9, strings().I32(5).I32(1).I32(1), 4 + 25 + 4, 0},
      {10, strings().I32(5).I32(1).I32(1), 4 + 25 + 4, 0},
      {11, strings().I32(5).I32(2).I32(77).I32(1), 4 + 25 + 4 + 4 + 4, 2},  // count, then C
      {11, strings().I32(5).I32(0).I32(77).I32(1), 4 + 25 + 4 + 4, 0},      // no picture: no C
      {12, strings().I32(9).I32(5).I32(3).I32(77).I32(1), 4 + 25 + 4 + 4 + 4 + 4, 3},  // A first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << ", " << c.images << " images");
    test::ScratchDir dir;
    const std::string path = dir.File("doc.kvd");
    test::WriteWholeFile(path, Bytes().I32(c.version).Raw(c.fields.Data()).Data());
    test::OpenFile file(path, win32::GENERIC_READ, win32::OPEN_EXISTING);
    ASSERT_TRUE(file.IsOpen());
    DocumentHeader header;
    ASSERT_TRUE(ReadDocumentHeader(file.Get(), header));
    EXPECT_EQ(header.Version, c.version);
    EXPECT_EQ(header.ImageCount, c.images);
    EXPECT_EQ(file.Position(), c.end);
  }
}

}  // namespace
}  // namespace kelvra
