// Texts in the stream and memory forms, the version switch, and reads that fail cleanly.
#include <gtest/gtest.h>

#include <string>

#include "docobject/docstream.h"
#include "docobject/recordio.h"
#include "platform/win32/kernel.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::Cat;
using test::Chars;
using test::LE32;
using test::RecordFile;
using test::Units;
using vcl::AnsiString;
using vcl::WideString;

// Sets the two versions for one test and puts them back to 0.
class VersionScope {
 public:
  // The versions are globals shared by the stream functions. The destructor sets them to 0 instead
  // of restoring earlier values, so scopes must not be nested: the inner one would end the outer
  // one's setting as well. It also runs when an ASSERT leaves the test early.
  VersionScope(int read, int write) {
    ReadVersion = read;
    WriteVersion = write;
  }
  ~VersionScope() { ReadVersion = WriteVersion = 0; }
};

TEST(DocStream, WrittenLayouts) {
  struct Case {
    const char* name;
    int writeVersion;
    bool wide;  // WriteText of a WideString, else WriteAnsi
    std::string text;
    Bytes expected;
  };
  // The leading 32-bit count is in characters, not bytes. "ab" has count 2 in both forms, but
  // takes 4 + 2 = 6 bytes in the 8-bit form and 4 + 4 = 8 as UTF-16. The switch lies between
  // versions 15 and 16 and affects wide text; WriteAnsi gives 8-bit text even at 16.
  const Case cases[] = {
      {"wide text, version 0: the 8-bit form", 0, true, "ab", Cat({LE32(2), Chars("ab")})},
      {"wide text, version 15", 15, true, "ab", Cat({LE32(2), Chars("ab")})},
      {"wide text, version 16: UTF-16", 16, true, "ab", Cat({LE32(2), Units("ab")})},
      {"empty wide text: the count alone", 16, true, "", LE32(0)},
      {"8-bit text, any version", 16, false, "Tahoma", Cat({LE32(6), Chars("Tahoma")})},
      {"empty 8-bit text", 0, false, "", LE32(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VersionScope versions(0, c.writeVersion);
    RecordFile file;
    const win32::HANDLE h = file.WriteTo();
    EXPECT_TRUE(c.wide ? WriteText(h, WideString(c.text.c_str())) : WriteAnsi(h, AnsiString(c.text.c_str())));
    EXPECT_EQ(file.Contents(), c.expected);
  }
}

TEST(DocStream, ReadFollowsReadVersion) {
  // The six bytes of "ab" in the 8-bit form, followed by "cd".
  const Bytes stored = Cat({LE32(2), Chars("abcd")});
  struct Case {
    int readVersion;
    std::u16string expected;
  };
  // UTF-16 units are stored low byte first, so 'a' (0x61) and 'b' (0x62) become 0x6261, and 'c'
  // and 'd' become 0x6463.
  const Case cases[] = {
      {0, u"ab"},
      {15, u"ab"},
      // From version 16 the same count means two UTF-16 units: the letters pair up.
      {16, {char16_t(0x6261), char16_t(0x6463)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readVersion);
    VersionScope versions(c.readVersion, 0);
    RecordFile file;
    WideString text;
    EXPECT_TRUE(ReadText(file.ReadFrom(stored), text));
    EXPECT_EQ(text.str(), c.expected);
  }
}

TEST(DocStream, EmptyOrNegativeCountLeavesTheDestination) {
  // The last value is the smallest 32-bit integer. It is written as a subtraction because
  // 2147483648 does not fit an int literal.
  for (int count : {0, -1, -2147483647 - 1}) {
    SCOPED_TRACE(count);
    RecordFile file;
    // One count for the wide read, one for the 8-bit read, then a marker byte that shows where the
    // reader stands afterwards.
    StreamReader in(file.ReadFrom(Cat({LE32(count), LE32(count), Chars("z")})));
    WideString wide(u"kept");
    AnsiString ansi("kept");
    // An empty text is a success, not an error. The caller gets true and an untouched destination,
    // so it has to clear the variable itself if it wants an empty result.
    EXPECT_TRUE(in.Text(wide));
    EXPECT_TRUE(in.Ansi(ansi));
    EXPECT_EQ(wide, WideString(u"kept"));
    EXPECT_EQ(ansi, AnsiString("kept"));
    // Nothing but the counts was taken.
    std::uint8_t next = 0;
    EXPECT_TRUE(in.Byte(next));
    EXPECT_EQ(next, 'z');
  }
}

TEST(DocStream, RoundTripInEveryForm) {
  // The accented letters have an 8-bit form and so survive version 0. The last text is longer than
  // 65535 characters, which a 16-bit length could not hold.
  const std::u16string texts[] = {u"", u"a", u"Kelvra \u00e9t\u00e9", std::u16string(70000, u'x')};
  for (int version : {0, 16}) {
    for (const std::u16string& t : texts) {
      SCOPED_TRACE(testing::Message() << "version " << version << ", length " << t.size());
      VersionScope versions(version, version);
      RecordFile file;
      ASSERT_TRUE(WriteText(file.WriteTo(), WideString(t)));
      WideString back(u"old");
      ASSERT_TRUE(ReadText(file.ReadFrom(file.Contents()), back));
      // An empty text is the exception to the round trip: its zero count leaves the old value in
      // place.
      EXPECT_EQ(back.str(), t.empty() ? u"old" : t);
    }
  }
}

TEST(DocStream, CharactersWithoutAnAnsiFormBecomeQuestionMarks) {
  VersionScope versions(0, 0);
  RecordFile file;
  ASSERT_TRUE(WriteText(file.WriteTo(), WideString(u"a\u4e2db")));
  // The count stays 3: the character with no 8-bit form is replaced by one question mark, not
  // dropped or spread over several bytes.
  EXPECT_EQ(file.Contents(), Cat({LE32(3), Chars("a?b")}));
}

TEST(DocStream, TextEndsAtItsFirstNul) {
  // The explicit lengths keep the NUL inside the strings; built from the bare literals they would
  // end before it.
  const Bytes ansi = Cat({LE32(4), Chars(std::string("ab\0c", 4))});
  const Bytes wide = Cat({LE32(3), Units(std::string("a\0b", 3))});
  RecordFile file;
  AnsiString a;
  EXPECT_TRUE(ReadAnsi(file.ReadFrom(ansi), a));
  EXPECT_EQ(a, AnsiString("ab"));
  VersionScope versions(16, 0);
  WideString w;
  EXPECT_TRUE(ReadText(file.ReadFrom(wide), w));
  EXPECT_EQ(w, WideString(u"a"));
}

// Every cut of a text record fails, leaves the destination alone and makes the reader
// refuse whatever follows.
TEST(DocStream, EveryTruncationFailsCleanly) {
  struct Case {
    const char* name;
    int readVersion;
    bool wide;
    Bytes record;
  };
  const Case cases[] = {
      {"8-bit text", 0, false, Cat({LE32(5), Chars("hello")})},
      {"wide text in the 8-bit form", 15, true, Cat({LE32(5), Chars("hello")})},
      {"wide text as UTF-16", 16, true, Cat({LE32(3), Units("abc")})},
  };
  for (const Case& c : cases) {
    // The cut stays below the full size, so no complete record is tried. For "hello" it runs from
    // 0 to 8: 0 is an empty file, 1 to 3 split the count, 4 leaves a count with no text. In the
    // UTF-16 record odd cuts also split a unit.
    for (std::size_t cut = 0; cut < c.record.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << c.name << ", cut at " << cut);
      VersionScope versions(c.readVersion, 0);
      RecordFile file;
      StreamReader in(file.ReadFrom(Bytes(c.record.begin(), c.record.begin() + cut)));
      WideString wide(u"before");
      AnsiString ansi("before");
      EXPECT_FALSE(c.wide ? in.Text(wide) : in.Ansi(ansi));
      EXPECT_EQ(wide, WideString(u"before"));
      EXPECT_EQ(ansi, AnsiString("before"));
      EXPECT_FALSE(in.ok());
      // The 7 is a marker: a refused read must return false and also leave its output alone.
      std::uint8_t b = 7;
      EXPECT_FALSE(in.Byte(b));
      EXPECT_EQ(b, 7);
    }
  }
}

TEST(DocStream, DamagedCountInAShortFileFails) {
  // A count near 2^31 with a few bytes behind it: the read fails at the end of the file
  // instead of first making room for two gigabytes.
  for (int version : {0, 16}) {
    SCOPED_TRACE(version);
    VersionScope versions(version, 0);
    RecordFile file;
    WideString text(u"same");
    // As UTF-16 this count stands for 4,294,967,294 bytes, more than a signed 32-bit size can
    // hold.
    EXPECT_FALSE(ReadText(file.ReadFrom(Cat({LE32(0x7FFFFFFF), Chars("abcdef")})), text));
    EXPECT_EQ(text, WideString(u"same"));
  }
}

TEST(DocStream, FailedFileCallsFail) {
  AnsiString a("x");
  WideString w(u"x");
  const win32::HANDLE bad = win32::INVALID_HANDLE_VALUE;
  EXPECT_FALSE(ReadAnsi(bad, a));
  EXPECT_FALSE(ReadText(bad, w));
  EXPECT_FALSE(WriteAnsi(bad, a));
  EXPECT_FALSE(WriteText(bad, w));
  EXPECT_EQ(a, AnsiString("x"));
  // A handle open for reading only cannot be written.
  RecordFile file;
  // The text is not empty, so there is real data to write to the read-only handle.
  EXPECT_FALSE(WriteAnsi(file.ReadFrom({}), AnsiString("abc")));
}

TEST(DocStream, StreamFieldsAreLittleEndianAndFailuresStick) {
  RecordFile file;
  {
    StreamWriter out(file.WriteTo());
    // The && chain runs left to right and stops at the first failure, which fixes the field order:
    // 1 + 1 + 4 + 4 = 10 bytes, with -2 stored as FE FF FF FF.
    EXPECT_TRUE(out.Byte(0xAB) && out.Bool(true) && out.Int32(-2) && out.UInt32(0x01020304));
  }
  const Bytes bytes = file.Contents();
  EXPECT_EQ(bytes, Cat({{0xAB, 0x01}, LE32(-2), {0x04, 0x03, 0x02, 0x01}}));

  // The extra byte is too short for an Int32 but long enough for a Bool, so the last check can
  // tell a lasting failure from a plain end of file.
  StreamReader in(file.ReadFrom(Cat({bytes, {0x02}})));
  std::uint8_t b = 0;
  bool flag = false;
  std::int32_t i = 0;
  std::uint32_t u = 0;
  EXPECT_TRUE(in.Byte(b) && in.Bool(flag) && in.Int32(i) && in.UInt32(u));
  EXPECT_EQ(b, 0xAB);
  EXPECT_TRUE(flag);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(u, 0x01020304u);
  // One byte left: a 4-byte field fails, and so does the byte after it.
  EXPECT_FALSE(in.Int32(i));
  EXPECT_EQ(i, -2);
  EXPECT_FALSE(in.Bool(flag));
}

TEST(DocStream, MemoryLayouts) {
  struct Case {
    const char* name;
    bool wide;
    std::string text;
    Bytes expected;
  };
  const Case cases[] = {
      {"two-letter wide text", true, "ab", Cat({LE32(2), Units("ab")})},
      {"empty wide text", true, "", LE32(0)},
      {"8-bit text", false, "Tahoma", Cat({LE32(6), Chars("Tahoma")})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The memory form has no version switch.
    VersionScope versions(0, 0);
    // Four spare bytes filled with 0xEE follow the expected size, so a write past the end shows up
    // as a changed byte.
    Bytes buffer(c.expected.size() + 4, 0xEE);
    std::uint8_t* end = nullptr;
    if (c.wide) {
      const WideString t(c.text.c_str());
      EXPECT_EQ(TextSize(t), static_cast<int>(c.expected.size()));
      end = PutText(buffer.data(), t);
      WideString back(u"old");
      // Reading must stop exactly where writing did, because callers use the returned pointer to
      // find the next field in the block.
      EXPECT_EQ(GetText(buffer.data(), back), end);
      EXPECT_EQ(back, c.text.empty() ? WideString(u"old") : t);
    } else {
      const AnsiString t(c.text.c_str());
      EXPECT_EQ(AnsiSize(t), static_cast<int>(c.expected.size()));
      end = PutAnsi(buffer.data(), t);
      AnsiString back("old");
      EXPECT_EQ(GetAnsi(buffer.data(), back), end);
      EXPECT_EQ(back, t);
    }
    EXPECT_EQ(end - buffer.data(), static_cast<long>(c.expected.size()));
    EXPECT_EQ(Bytes(buffer.data(), end), c.expected);
    EXPECT_EQ(buffer[c.expected.size()], 0xEE);  // nothing written beyond
  }
}

TEST(DocStream, MemoryNegativeCountIsEmpty) {
  const Bytes image = LE32(-5);
  WideString w(u"kept");
  AnsiString a("kept");
  // The pointer moves past the 4-byte count and no further; a negative count used as a length
  // would move it backwards.
  EXPECT_EQ(GetText(image.data(), w), image.data() + 4);
  EXPECT_EQ(GetAnsi(image.data(), a), image.data() + 4);
  EXPECT_EQ(w, WideString(u"kept"));
  EXPECT_EQ(a, AnsiString("kept"));
}

TEST(DocStream, MemoryAnsiKeepsEveryByte) {
  // Bytes that are not characters of the code page still come back as they were put.
  const AnsiString odd(std::string("\x81\x8d\xff", 3));
  // AnsiSize gives the exact room needed, here 4 + 3 = 7 bytes, and has to be asked before
  // PutAnsi, which is passed no buffer length.
  Bytes buffer(AnsiSize(odd));
  PutAnsi(buffer.data(), odd);
  AnsiString back;
  GetAnsi(buffer.data(), back);
  EXPECT_EQ(back, odd);
}

}  // namespace
}  // namespace kelvra
