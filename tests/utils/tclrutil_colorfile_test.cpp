// The catalogue file record: exact bytes of the current form, both forms read back, the
// Pantone conversion on load, and files that end early.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/kernel.h"
#include "utils/tclrutil.h"

namespace kelvra {
namespace {

using namespace win32;
using Bytes = std::vector<std::uint8_t>;

// A scratch file under the temporary folder, removed at the end of the test.
class CatalogueFile : public ::testing::Test {
 protected:
  // The process id and the test name in the file name keep tests that run at the same time from
  // sharing a file.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("kelvra_colorfile_" + std::to_string(::getpid()) + "_" + info->name() + ".bin");
  }
  void TearDown() override { std::filesystem::remove(path_); }

  HANDLE Open(DWORD access, DWORD disposition) {
    HANDLE h = CreateFileA(path_.string().c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    return h;
  }

  // Records go out back to back through one handle, with no header or separator, so a reader finds
  // the next record only by consuming the previous one completely. Pointers are taken so that the
  // originals are saved and not copies.
  void Save(std::initializer_list<const TColorData*> records) {
    HANDLE h = Open(GENERIC_WRITE, CREATE_ALWAYS);
    for (const TColorData* r : records) EXPECT_TRUE(r->SaveToFile(h));
    CloseHandle(h);
  }

  // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
  // test opens the file for reading.
  void WriteBytes(const Bytes& bytes) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  Bytes ReadBytes() {
    std::ifstream in(path_, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path path_;
};

std::string Text(const std::unique_ptr<char[]>& t) { return t ? t.get() : "<absent>"; }

// The fixed part takes nine bytes, with flags and code stored low byte first and the colour as
// blue, green, red. The flags 0x94 are protect 0x80, user bit 0x10 and kind 4. Each text follows
// as a two-byte length and its characters, without a terminator.
TEST_F(CatalogueFile, CurrentFormBytes) {
  TColorData user;
  user.SetUserColor(4, 0x1234, 0x56, 0x11, 0x22, 0x33, "Ab", "xyz");
  user.SetProtect(1);
  user.Spare = 0x77;
  TColorData plain;
  plain.SetKvStandardColor(0x0102, 3, 4, 5, 6);
  Save({&user, &plain});
  const Bytes expected = {
      0x94, 0x00, 0x34, 0x12, 0x56, 0x33, 0x22, 0x11, 0x77,  // flags 0x94, code, sub-code, B, G, R, spare
      0x02, 0x00, 'A',  'b',                                 // text 1
      0x03, 0x00, 'x',  'y',  'z',                           // text 2
      0x03, 0x00, 0x02, 0x01, 0x03, 0x06, 0x05, 0x04, 0x00,  // a plain record has no texts
  };
  EXPECT_EQ(ReadBytes(), expected);
}

TEST_F(CatalogueFile, RecordsReadBack) {
  TColorData user, empty, textile, printer;
  user.SetUserColor(3, 500, 9, 200, 100, 50, "Coral reef", "batch 7");
  empty.SetUserColor(0, 1, 0, 0, 0, 0, "", "");
  textile.SetKvTextileColor(1042, 2, 7, 8, 9);
  printer.SetPrinterColor(65535, 255, 255, 255, 255);
  Save({&user, &empty, &textile, &printer});

  HANDLE h = Open(GENERIC_READ, OPEN_EXISTING);
  for (const TColorData* original : {&user, &empty, &textile, &printer}) {
    TColorData back;
    // Stale texts in the target show that loading a plain record removes them, not just that it
    // adds none.
    back.SetUserColor(0, 0, 0, 0, 0, 0, "stale", "stale");
    EXPECT_TRUE(back.LoadFromFile(h, 1));
    EXPECT_EQ(back.Compare(*original), -1);
    // Compare treats an absent text as equal to an empty one, so the texts are checked separately:
    // the empty user colour must come back with "" and the plain ones with "<absent>".
    EXPECT_EQ(Text(back.UserText1), Text(original->UserText1));
    EXPECT_EQ(Text(back.UserText2), Text(original->UserText2));
  }
  TColorData past;
  EXPECT_FALSE(past.LoadFromFile(h, 1)) << "reading at the end of the file";
  CloseHandle(h);
}

TEST_F(CatalogueFile, PantoneRecordsComeBackConverted) {
  TColorData p1000, textile, userP1000;
  p1000.SetPantone1000(30, 1, 1, 2, 3);
  textile.SetPantoneTextile(25, 0, 4, 5, 6);
  userP1000.SetUserColor(1, 31, 0, 7, 8, 9, "mine", "");
  Save({&p1000, &textile, &userP1000});
  // Saving writes the Pantone kind unchanged; the conversion happens while loading.
  EXPECT_EQ(ReadBytes()[0], 1) << "saved as Pantone 1000";

  HANDLE h = Open(GENERIC_READ, OPEN_EXISTING);
  TColorData a, b, c;
  EXPECT_TRUE(a.LoadFromFile(h, 1));
  EXPECT_TRUE(b.LoadFromFile(h, 1));
  EXPECT_TRUE(c.LoadFromFile(h, 1));
  CloseHandle(h);
  EXPECT_EQ(a.GetKind(), 3);
  EXPECT_EQ(a.Code, 25);
  EXPECT_EQ(b.GetKind(), 4);
  EXPECT_EQ(b.Code, 1025);
  EXPECT_EQ(c.GetKind(), 19);
  // 31 is not in StandardPage, so the code is kept while the kind goes from 17 to 19.
  EXPECT_EQ(c.Code, 31);
  EXPECT_EQ(Text(c.UserText1), "mine");
}

// A second argument of 0 selects the older ten-byte form, which has one extra byte after the
// sub-code. The 0xEE in that place must not show up in a field. The Pantone conversion applies to
// this form as well: textile 10 becomes 1010, and code 30 becomes 25.
TEST_F(CatalogueFile, OlderFormHasASkippedByteAndNoTexts) {
  WriteBytes({
      0x02, 0x00, 0x0A, 0x00, 0x05, 0xEE, 0x10, 0x20, 0x30, 0x40,  // Pantone textile 10
      0x11, 0x00, 0x1E, 0x00, 0x00, 0xEE, 0x01, 0x02, 0x03, 0x00,  // user Pantone 1000, code 30
      0x04, 0x00,                                                  // read as the next record
  });
  HANDLE h = Open(GENERIC_READ, OPEN_EXISTING);
  TColorData a, b;
  EXPECT_TRUE(a.LoadFromFile(h, 0));
  EXPECT_EQ(a.GetKind(), 4);
  EXPECT_EQ(a.Code, 1010);
  EXPECT_EQ(a.SubCode, 5);
  EXPECT_EQ(a.Blue, 0x10);
  EXPECT_EQ(a.Green, 0x20);
  EXPECT_EQ(a.Red, 0x30);
  EXPECT_EQ(a.Spare, 0x40);
  EXPECT_TRUE(b.LoadFromFile(h, 0));
  EXPECT_EQ(b.Flags, 0x13);  // user standard colour
  EXPECT_EQ(b.Code, 25);
  EXPECT_EQ(b.UserText1, nullptr) << "the old form carries no texts";
  TColorData empty;
  // The record stores 01 02 03 as blue, green, red, hence the reversed order of the arguments
  // here.
  empty.SetUserColor(3, 25, 0, 3, 2, 1, "", "");
  EXPECT_EQ(b.Compare(empty), -1) << "and behaves as two empty texts";
  EXPECT_FALSE(TColorData().LoadFromFile(h, 0)) << "two bytes left";
  CloseHandle(h);
}

// Every cut of a user record: nothing past the end is used, and only a complete record
// reports success.
TEST_F(CatalogueFile, ShortFilesFailWithoutReadingPastTheEnd) {
  TColorData user;
  user.SetUserColor(2, 77, 1, 10, 20, 30, "abc", "de");
  Save({&user});
  const Bytes full = ReadBytes();
  // The 18 bytes are the fixed part, then length and characters of "abc", then length and
  // characters of "de".
  ASSERT_EQ(full.size(), 9u + 2 + 3 + 2 + 2);
  // The cut runs from 0 to 17, so the complete record is never among the cases and each load has
  // to fail.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE("bytes kept: " + std::to_string(cut));
    WriteBytes(Bytes(full.begin(), full.begin() + cut));
    HANDLE h = Open(GENERIC_READ, OPEN_EXISTING);
    TColorData back;
    back.SetUserColor(0, 0, 0, 0, 0, 0, "stale", "stale");
    EXPECT_FALSE(back.LoadFromFile(h, 1));
    CloseHandle(h);
    // Both texts are dropped even when the first was complete, as it is from 14 bytes on, so a
    // failed load leaves no half-filled pair.
    EXPECT_EQ(back.UserText1, nullptr);
    EXPECT_EQ(back.UserText2, nullptr);
    // The fixed part is taken whole or not at all: with fewer than nine bytes the fields are 0.
    // From nine on they are kept and converted despite the failure, so kind 18 becomes 20 and code
    // 77 becomes 1077.
    if (cut < 9) {
      EXPECT_EQ(back.Flags | back.Code | back.SubCode | back.Red | back.Green | back.Blue | back.Spare, 0);
    } else {
      EXPECT_EQ(back.GetKind(), 20);  // fixed part as read, converted from Pantone textile
      EXPECT_EQ(back.Code, 1077);
    }
  }
  // Nine bytes would fill the current form's fixed part but are one short of the older form.
  WriteBytes(Bytes(full.begin(), full.begin() + 9));  // a short old-form record
  HANDLE h = Open(GENERIC_READ, OPEN_EXISTING);
  EXPECT_FALSE(TColorData().LoadFromFile(h, 0));
  CloseHandle(h);
}

TEST_F(CatalogueFile, TextsBeyondTheLengthFieldAreCut) {
  // The length field has 16 bits, so 65535 characters are the most a text can have in the file;
  // the last 4465 of these 70000 are lost.
  const std::string longText(70000, 'k');
  TColorData user;
  user.SetUserColor(0, 1, 0, 0, 0, 0, longText.c_str(), "tail");
  // The second record checks the writer: if it had put out all 70000 characters after a length of
  // 65535, everything that follows would be read from the wrong position.
  Save({&user, &user});
  HANDLE h = Open(GENERIC_READ, OPEN_EXISTING);
  for (int i = 0; i < 2; ++i) {
    TColorData back;
    EXPECT_TRUE(back.LoadFromFile(h, 1));
    EXPECT_EQ(Text(back.UserText1), longText.substr(0, 65535));
    EXPECT_EQ(Text(back.UserText2), "tail");
  }
  CloseHandle(h);
}

TEST_F(CatalogueFile, FailedWriteIsReported) {
  // CREATE_ALWAYS makes sure the file exists, so the open succeeds and only the write can fail.
  HANDLE h = Open(GENERIC_READ, CREATE_ALWAYS);  // no write access
  TColorData c;
  c.SetNormal(1, 2, 3);
  EXPECT_FALSE(c.SaveToFile(h));
  CloseHandle(h);
}

}  // namespace
}  // namespace kelvra
