/*
 * Pins down the text conversions: UTF-16 to UTF-8 and back, plain byte widening, and the
 * Windows-1252 calls with their Win32 signatures. The UTF cases fix how many replacement
 * characters broken input yields, because a change there shifts the text that follows. The Win32
 * cases fix the returned counts, including the terminating NUL and the 0 that reports failure.
 */
#include "platform/base/TextEncodings.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncodings, Utf16AndUtf8RoundTrip) {
  const std::u16string text = u"Việt /aé \U0001F600";
  const std::string utf8 = Utf16ToUtf8(text);
  // One text covers four lengths: ASCII takes one byte, é two, ệ three, and the emoji, a surrogate
  // pair in UTF-16, four.
  EXPECT_EQ(utf8, "Vi\xe1\xbb\x87t /a\xc3\xa9 \xf0\x9f\x98\x80");
  EXPECT_EQ(Utf8ToUtf16(utf8), text);
}

TEST(TextEncodings, BrokenInputBecomesReplacementCharacters) {
  // A high surrogate with no low one after it turns into U+FFFD, written EF BF BD, and the letter
  // behind it must survive.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"),
            "\xef\xbf\xbd"
            "a");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xef\xbf\xbd");
  EXPECT_EQ(Utf8ToUtf16("a\xff"
                        "b"),
            u"a\ufffdb");
  EXPECT_EQ(Utf8ToUtf16("\xe1\xbb"), u"\ufffd") << "one for the cut sequence";
}

TEST(TextEncodings, Utf8DecodesValidSequencesAndReplacesEachBrokenOne) {
  struct Case {
    const char* name;
    std::string_view utf8;
    std::u16string_view utf16;
  };
  using namespace std::string_view_literals;
  // The replacement count follows the longest valid start of a sequence. E1 BB could still become
  // a character, so when cut it gives one U+FFFD; in E0 80 AF the 80 may not follow E0, so the
  // three bytes are refused one by one and give three.
  const Case cases[] = {
      {"one byte", "az~", u"az~"},
      {"two bytes, first and last", "\xc2\x80\xdf\xbf", u"\u0080\u07ff"},
      {"three bytes, first and last", "\xe0\xa0\x80\xef\xbf\xbf", u"\u0800\uffff"},
      {"three bytes around the surrogates", "\xed\x9f\xbf\xee\x80\x80", u"\ud7ff\ue000"},
      {"four bytes, first and last", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", u"\U00010000\U0010ffff"},
      {"a NUL inside", "a\0b"sv, u"a\0b"sv},
      {"surrogate",
       "ab\xed\xa0\x80"
       "cd",
       u"ab\ufffd\ufffd\ufffdcd"},
      {"overlong NUL",
       "before\xc0\x80"
       "after",
       u"before\ufffd\ufffdafter"},
      {"overlong three bytes", "\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},
      {"overlong four bytes", "\xf0\x8f\xbf\xbf", u"\ufffd\ufffd\ufffd\ufffd"},
      {"cut three-byte sequence",
       "x\xe0\x41\x42"
       "C",
       u"x\ufffdABC"},
      {"cut after two of three",
       "\xe1\xbb"
       "z",
       u"\ufffdz"},
      {"cut at the end", "\xf0\x9f\x98", u"\ufffd"},
      {"lead past U+10FFFF",
       "\xf7\xbf\xbf\xbf"
       "z",
       u"\ufffd\ufffd\ufffd\ufffdz"},
      {"code point past U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
      {"stray continuation and FF",
       "a\x80\xff"
       "b",
       u"a\ufffd\ufffdb"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(TextEncodings, BytesWidenOneToOne) {
  // Widening keeps the byte's value as the code unit, E9 to U+00E9, without consulting a code
  // page.
  EXPECT_EQ(WidenBytes("KRDATA\xe9"), u"KRDATAé");
  EXPECT_EQ(WidenBytes(""), u"");
}

TEST(TextEncodings, AnsiCodePageIsWindows1252BothWays) {
  struct Case {
    unsigned char code;
    char16_t wide;
  };
  // Codes 80 to 9F are where Windows-1252 departs from plain widening: 0x80 is U+20AC. 0x81 has no
  // character there and maps to U+0081, so it still survives the round trip.
  const Case cases[] = {{'A', u'A'},       {0x80, u'\u20AC'}, {0x93, u'\u201C'}, {0x9F, u'Ÿ'},
                        {0x81, u'\u0081'}, {0xE9, u'é'},      {0xFF, u'ÿ'}};
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiCharToWide(c.code), c.wide) << int(c.code);
    unsigned char back = 0;
    EXPECT_TRUE(WideCharToAnsi(c.wide, back));
    EXPECT_EQ(back, c.code);
  }
  unsigned char none = 0;
  EXPECT_FALSE(WideCharToAnsi(u'\u0080', none)) << "0x80 holds the euro sign, not U+0080";
  EXPECT_FALSE(WideCharToAnsi(u'ệ', none));
}

TEST(TextEncodings, MultiByteToWideCharSizesAndConverts) {
  const char text[] = "caf\xe9 \x80";
  // A length of -1 reads up to and including the NUL: six characters and the NUL make 7. An
  // explicit length of 3 below counts just those three.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 7) << "the NUL is counted";
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 3, nullptr, 0), 3);
  WCHAR out[8] = {};
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, out, 8), 7);
  EXPECT_EQ(std::u16string(out), u"café \u20ac");
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, out, 6), 0) << "too small";
  EXPECT_EQ(MultiByteToWideChar(65001, 0, text, -1, out, 8), 0) << "only the ANSI code page";
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, out, 8), 0);
}

TEST(TextEncodings, WideCharToMultiByteUsesTheDefaultCharacter) {
  const WCHAR text[] = u"é\u20acệ";
  char out[4] = {};
  BOOL usedDefault = FALSE;
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, 4, nullptr, &usedDefault), 4);
  // ệ has no Windows-1252 code, so the built-in default '?' stands in; with E9, 80 and the NUL
  // that fills the four bytes exactly.
  EXPECT_EQ(std::string(out), "\xe9\x80?");
  EXPECT_TRUE(usedDefault);
  const char star = '*';
  // Only the first two characters are converted, and both have a code, so the flag left TRUE by
  // the call before must be reset to FALSE.
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 2, out, 4, &star, &usedDefault), 2);
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 3, nullptr, 0, &star, nullptr), 3);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 3, out, 2, &star, nullptr), 0) << "too small";
}

}  // namespace
