// AnsiString and WideString: conversions through the process's ANSI code page, and the
// 1-based part and search operations.
#include "platform/vcl/astring.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/codepage.h"

namespace {

using vcl::AnsiString;
using vcl::WideString;

class AnsiCodePage : public ::testing::Test {
 protected:
  void TearDown() override { ASSERT_TRUE(win32::SetProcessACP(1252)); }
};

TEST_F(AnsiCodePage, RoundTripsThroughEachCodePage) {
  struct Case {
    unsigned code_page;
    std::string ansi;
    std::u16string wide;
  };
  const Case cases[] = {
      {1252, "caf\xE9 \x80" "5", u"caf\u00E9 \u20AC5"},               // Western, euro at 0x80
      {1250, "\xA3\xF3" "d\xBC", u"\u0141\u00F3d\u013D"},              // Central European
      {936, "A\xD6\xD0\xCE\xC4", u"A\u4E2D\u6587"},                    // Simplified Chinese, two bytes each
      {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},                      // Traditional Chinese
      {1252, std::string("a\0b", 3), std::u16string(u"a\0b", 3)},      // an embedded 0 stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    ASSERT_TRUE(win32::SetProcessACP(c.code_page));
    const WideString w = AnsiString(c.ansi);
    EXPECT_EQ(w.str(), c.wide);
    EXPECT_EQ(AnsiString(w).str(), c.ansi);
  }
}

// ASCII text converts unit for unit without the conversion calls: right only because
// every ANSI code page holds ASCII as it is, which the calls themselves must show.
TEST_F(AnsiCodePage, AsciiIsTheSameInEveryCodePage) {
  std::string ascii;
  for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
  const std::u16string wide(ascii.begin(), ascii.end());
  int tried = 0;
  for (unsigned cp : {437u, 850u, 852u, 866u, 874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u,
                      1256u, 1257u, 1258u, 20127u, 28591u, 28592u, 28595u, 28597u, 28605u}) {
    if (!win32::SetProcessACP(cp)) continue;
    SCOPED_TRACE(cp);
    ++tried;
    std::u16string viaCall(ascii.size(), u'\0');
    ASSERT_EQ(win32::MultiByteToWideChar(win32::CP_ACP, 0, ascii.data(), static_cast<int>(ascii.size()),
                                         viaCall.data(), static_cast<int>(viaCall.size())),
              static_cast<int>(ascii.size()));
    EXPECT_EQ(viaCall, wide);
    std::string back(wide.size(), '\0');
    ASSERT_EQ(win32::WideCharToMultiByte(win32::CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), back.data(),
                                         static_cast<int>(back.size()), nullptr, nullptr),
              static_cast<int>(wide.size()));
    EXPECT_EQ(back, ascii);
    EXPECT_EQ(WideString(AnsiString(ascii)).str(), wide);
    EXPECT_EQ(AnsiString(WideString(wide)).str(), ascii);
  }
  EXPECT_GE(tried, 10);
}

TEST_F(AnsiCodePage, CharacterWithoutAnsiFormBecomesQuestionMark) {
  const WideString w(u"a\u4E2Db\u0141");  // CJK and Polish L are not in Windows-1252
#ifdef _WIN32
  // The real conversion maps characters without a form to a best-fit one where it knows
  // one (Polish L to L); the stand-in does no best-fit mapping.
  EXPECT_EQ(AnsiString(w), AnsiString("a?bL"));
#else
  EXPECT_EQ(AnsiString(w), AnsiString("a?b?"));
#endif
  ASSERT_TRUE(win32::SetProcessACP(1250));
  EXPECT_EQ(AnsiString(w), AnsiString("a?b\xA3"));
}

TEST_F(AnsiCodePage, EightBitLiteralIsReadInTheCodePage) {
  EXPECT_EQ(WideString("\xE9").str(), u"\u00E9");
  ASSERT_TRUE(win32::SetProcessACP(1250));
  EXPECT_EQ(WideString("\xE9").str(), u"\u00E9");
  EXPECT_EQ(WideString("\xA3").str(), u"\u0141");
}

TEST(AnsiString, NullAndEmptyAreTheEmptyText) {
  EXPECT_TRUE(AnsiString(static_cast<const char*>(nullptr)).IsEmpty());
  EXPECT_STREQ(AnsiString().c_str(), "");
  EXPECT_EQ(WideString(static_cast<const win32::WCHAR*>(nullptr)).Length(), 0);
  EXPECT_NE(WideString().c_bstr(), nullptr);
  EXPECT_TRUE(AnsiString(WideString()).IsEmpty());
  EXPECT_TRUE(WideString(AnsiString()).IsEmpty());
}

TEST(AnsiString, SubStringClampsToTheText) {
  const AnsiString s("Kelvra");
  struct Case {
    int index, count;
    const char* want;
  };
  const Case cases[] = {
      {1, 3, "Kel"}, {4, 3, "vra"}, {4, 99, "vra"}, {0, 2, "K"},
      {-5, 3, ""},   {7, 1, ""},    {2, 0, ""},     {2, -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.SubString(c.index, c.count), AnsiString(c.want)) << c.index << "," << c.count;
  }
  EXPECT_EQ(WideString(u"Kelvra").SubString(4, 99).str(), u"vra");
}

TEST(AnsiString, PosIsOneBasedAndZeroWhenAbsent) {
  const AnsiString s("abcabc");
  EXPECT_EQ(s.Pos("c"), 3);
  EXPECT_EQ(s.Pos("ca"), 3);
  EXPECT_EQ(s.Pos("x"), 0);
  EXPECT_EQ(s.Pos(""), 0);
  EXPECT_EQ(WideString(u"abcabc").Pos(u"bc"), 2);
}

TEST(AnsiString, SetLengthTruncatesOrPadsWithZeros) {
  AnsiString s("abc");
  s.SetLength(5);
  EXPECT_EQ(s.Length(), 5);
  EXPECT_EQ(s.str(), std::string("abc\0\0", 5));
  s.SetLength(1);
  EXPECT_EQ(s, AnsiString("a"));
  s.SetLength(-1);
  EXPECT_TRUE(s.IsEmpty());
}

TEST(AnsiString, ComparesBytesAsUnsigned) {
  EXPECT_LT(AnsiString("a"), AnsiString("b"));
  EXPECT_LT(AnsiString("ab"), AnsiString("abc"));
  EXPECT_LT(AnsiString("z"), AnsiString("\xE9"));  // 0xE9 sorts after ASCII
  EXPECT_EQ(AnsiString("ab") + "cd", AnsiString("abcd"));
}

}  // namespace
