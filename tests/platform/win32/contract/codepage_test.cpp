#include "platform/win32/codepage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win32/kernel.h"

namespace win32 {
namespace {

// Whole-string conversions with the explicit-length convention (no terminator).
std::u16string ToWide(UINT cp, const std::string& s, DWORD flags = 0) {
  const int n = MultiByteToWideChar(cp, flags, s.data(), int(s.size()), nullptr, 0);
  std::u16string w(std::size_t(n), u'\0');
  if (n > 0) {
    EXPECT_EQ(n, MultiByteToWideChar(cp, flags, s.data(), int(s.size()), w.data(), n));
  }
  return w;
}

std::string ToAnsi(UINT cp, const std::u16string& w, BOOL* used_default = nullptr, LPCSTR default_char = nullptr) {
  const int n = WideCharToMultiByte(cp, 0, w.data(), int(w.size()), nullptr, 0, default_char, used_default);
  std::string s(std::size_t(n), '\0');
  if (n > 0) {
    EXPECT_EQ(n, WideCharToMultiByte(cp, 0, w.data(), int(w.size()), s.data(), n, default_char, used_default));
  }
  return s;
}

// Puts the process ANSI code page back after each test that changes it.
class AnsiCodePageTest : public ::testing::Test {
 protected:
  void TearDown() override { ASSERT_TRUE(SetProcessACP(1252)); }
};

TEST(CodePage, DefaultAnsiCodePageIs1252) { EXPECT_EQ(GetACP(), 1252u); }

TEST(CodePage, Windows1252MapsEveryByteAndRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::u16string wide = ToWide(1252, all);
  ASSERT_EQ(wide.size(), 256u);

  struct Case {
    int byte;
    char16_t unit;
  };
  const Case cases[] = {
      {0x41, u'A'},      {0x7F, 0x007F},  {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160},
      {0x8D, 0x008D},    {0x8F, 0x008F},  {0x90, 0x0090}, {0x99, 0x2122}, {0x9D, 0x009D},
      {0x9F, 0x0178},    {0xA0, 0x00A0},  {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(wide[std::size_t(c.byte)], c.unit);
  }

  BOOL used_default = TRUE;
  EXPECT_EQ(ToAnsi(1252, wide, &used_default), all);
  EXPECT_FALSE(used_default);
  EXPECT_EQ(ToAnsi(CP_ACP, wide), all);
}

TEST(CodePage, CharacterWithoutAnsiFormBecomesDefaultChar) {
  const std::u16string text = u"a\u4E2Db\u0100";  // CJK ideograph and A-macron: not in 1252
  BOOL used_default = FALSE;
#ifdef _WIN32
  // The real conversion maps a character without a form to a best-fit one where it knows
  // one (A-macron to A); the stand-in does no best-fit mapping.
  EXPECT_EQ(ToAnsi(CP_ACP, text, &used_default), "a?bA");
  EXPECT_TRUE(used_default);
  EXPECT_EQ(ToAnsi(CP_ACP, text, &used_default, "*"), "a*bA");
#else
  EXPECT_EQ(ToAnsi(CP_ACP, text, &used_default), "a?b?");
  EXPECT_TRUE(used_default);
  EXPECT_EQ(ToAnsi(CP_ACP, text, &used_default, "*"), "a*b*");
#endif
  EXPECT_TRUE(used_default);
  // Each half of a surrogate pair goes through the table on its own.
  EXPECT_EQ(ToAnsi(1252, u"\U0001F600"), "??");
  // U+0080 is a C1 control that 1252 has no byte for (0x80 is the euro sign).
  EXPECT_EQ(ToAnsi(1252, u"\u0080\u20AC"), "?\x80");
}

TEST(CodePage, LengthConventions) {
  // -1: NUL-terminated, and the terminator counts.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
  WCHAR wbuf[8] = {u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wbuf, 8), 4);
  EXPECT_EQ(std::u16string(wbuf), u"abc");
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", -1, nullptr, 0, nullptr, nullptr), 4);
  // An explicit length converts embedded NULs like any character.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a\0b", 3, wbuf, 8), 3);
  EXPECT_EQ(wbuf[1], u'\0');
  EXPECT_EQ(wbuf[2], u'b');

  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wbuf, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  char abuf[4];
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9\u00E9", 2, abuf, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(CodePage, BadArgumentsFailWithWindowsErrors) {
  WCHAR w[4];
  char a[4];
  BOOL used = FALSE;
  // `wine`: what Wine's conversions return instead of failing, where they take arguments
  // that Windows documents as errors (0: they fail as documented).
  struct Case {
    const char* name;
    std::function<int()> call;
    DWORD error;
    int wine = 0;
  };
  const Case cases[] = {
      {"null input", [&] { return MultiByteToWideChar(CP_ACP, 0, nullptr, 3, w, 4); }, ERROR_INVALID_PARAMETER},
      {"empty input", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", 0, w, 4); }, ERROR_INVALID_PARAMETER},
      {"length below -1", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", -2, w, 4); }, ERROR_INVALID_PARAMETER,
       4},
      {"negative capacity", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", 3, w, -1); }, ERROR_INVALID_PARAMETER},
      {"capacity without buffer", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 4); },
       ERROR_INVALID_PARAMETER},
      {"unknown code page", [&] { return MultiByteToWideChar(12345, 0, "abc", 3, w, 4); }, ERROR_INVALID_PARAMETER},
      {"unknown flag", [&] { return MultiByteToWideChar(1252, 0x100, "abc", 3, w, 4); }, ERROR_INVALID_FLAGS},
      {"precomposed with UTF-8", [&] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "abc", 3, w, 4); },
       ERROR_INVALID_FLAGS, 3},
      {"wide null input", [&] { return WideCharToMultiByte(CP_ACP, 0, nullptr, 3, a, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"wide unknown code page", [&] { return WideCharToMultiByte(12345, 0, u"abc", 3, a, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"UTF-8 with default char", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"abc", 3, a, 4, "?", nullptr); },
       ERROR_INVALID_PARAMETER, 3},
      {"UTF-8 with used flag", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"abc", 3, a, 4, nullptr, &used); },
       ERROR_INVALID_PARAMETER, 3},
      {"invalid-chars flag outside UTF-8",
       [&] { return WideCharToMultiByte(1252, WC_ERR_INVALID_CHARS, u"a", 1, a, 4, nullptr, nullptr); },
       ERROR_INVALID_FLAGS, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
#ifdef _WIN32
    if (c.wine != 0) {
      EXPECT_EQ(c.call(), c.wine);
      continue;
    }
#endif
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST(CodePage, Utf8RoundTripsAllPlanes) {
  const std::u16string text = u"A\u00E9\u20AC\U0001F600\uFFFF";
  const std::string utf8 = ToAnsi(CP_UTF8, text);
  EXPECT_EQ(utf8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBF");
  EXPECT_EQ(ToWide(CP_UTF8, utf8), text);
}

TEST(CodePage, IllFormedUtf8BecomesReplacementCharacters) {
  // One replacement per byte that cannot start or continue a sequence, as Windows does.
  // Wine's decoder takes a lead byte with its first continuation byte before it finds the
  // sequence out of range, so it gives one replacement fewer there (`wine`).
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string wide, wine = {};
  };
  const Case cases[] = {
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"invalid lead bytes", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
      {"truncated sequence is one error", "\xE2\x82z", u"\uFFFDz"},
      {"truncated at the end", "a\xF0\x9F\x98", u"a\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef _WIN32
    EXPECT_EQ(ToWide(CP_UTF8, c.bytes), c.wine.empty() ? c.wide : c.wine);
#else
    EXPECT_EQ(ToWide(CP_UTF8, c.bytes), c.wide);
#endif
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.data(), int(c.bytes.size()), nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  }
}

TEST(CodePage, LoneSurrogateToUtf8) {
  EXPECT_EQ(ToAnsi(CP_UTF8, u"a\xD800z"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(ToAnsi(CP_UTF8, std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
  const char16_t lone[] = {u'a', 0xD800};
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 2, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST_F(AnsiCodePageTest, SettingRejectsWhatIsNoAnsiCodePage) {
  SetLastError(0);
  EXPECT_FALSE(SetProcessACP(12345));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(SetProcessACP(CP_UTF8));
  EXPECT_FALSE(SetProcessACP(CP_ACP));
  EXPECT_EQ(GetACP(), 1252u);
}

TEST_F(AnsiCodePageTest, OtherAnsiCodePagesGoThroughCpAcp) {
  struct Case {
    UINT code_page;
    std::string bytes;
    std::u16string wide;
  };
  const Case cases[] = {
      {936, "A\xD6\xD0\xCE\xC4\x80", u"A\u4E2D\u6587\u20AC"},  // Simplified Chinese, euro at 0x80
      {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},              // Traditional Chinese
      {1250, "\xA3\xF3" "d\xBC", u"\u0141\u00F3d\u013D"},          // Central European
      {1251, "\xCF\xF0\xE8", u"\u041F\u0440\u0438"},            // Cyrillic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    ASSERT_TRUE(SetProcessACP(c.code_page));
    EXPECT_EQ(GetACP(), c.code_page);
    EXPECT_EQ(ToWide(CP_ACP, c.bytes), c.wide);
    BOOL used_default = TRUE;
    EXPECT_EQ(ToAnsi(CP_ACP, c.wide, &used_default), c.bytes);
    EXPECT_FALSE(used_default);
    // A Thai letter has a form in none of these pages.
    EXPECT_EQ(ToAnsi(CP_ACP, u"x\u0E01y", &used_default), "x?y");
    EXPECT_TRUE(used_default);
  }
}

TEST(CodePage, DoubleByteInvalidInput) {
  // A lead byte with nothing after it, and a lead byte before a byte that cannot trail.
  EXPECT_EQ(ToWide(936, "a\x81"), u"a?");
#ifdef _WIN32
  EXPECT_EQ(ToWide(936, "\x81 b"), u"?b");  // the real conversion takes the space with the lead byte
#else
  EXPECT_EQ(ToWide(936, "\x81 b"), u"? b");  // the stand-in keeps the byte that cannot trail
#endif
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, "a\x81", 2, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  // A two-byte default character is written whole.
  EXPECT_EQ(ToAnsi(936, u"\u0E01", nullptr, "\xA1\xA1"), "\xA1\xA1");
}

TEST(CodePage, ValidCodePages) {
  for (UINT cp : {CP_UTF8, 1252u, 1250u, 936u, 950u, 932u, 949u, 437u, 28591u}) {
    SCOPED_TRACE(cp);
    EXPECT_TRUE(IsValidCodePage(cp));
  }
  EXPECT_FALSE(IsValidCodePage(CP_ACP));
  EXPECT_FALSE(IsValidCodePage(1));
  EXPECT_FALSE(IsValidCodePage(99999));
}

}  // namespace
}  // namespace win32
