#include "TextEncodings.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncodings, Utf16AndUtf8RoundTrip) {
  const std::u16string text = u"Vi\u1ec7t /a\u00e9 \U0001F600";
  const std::string utf8 = Utf16ToUtf8(text);
  EXPECT_EQ(utf8, "Vi\xe1\xbb\x87t /a\xc3\xa9 \xf0\x9f\x98\x80");
  EXPECT_EQ(Utf8ToUtf16(utf8), text);
}

TEST(TextEncodings, BrokenInputBecomesReplacementCharacters) {
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\xef\xbf\xbd" "a");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xef\xbf\xbd");
  EXPECT_EQ(Utf8ToUtf16("a\xff" "b"), u"a\ufffdb");
  EXPECT_EQ(Utf8ToUtf16("\xe1\xbb"), u"\ufffd\ufffd");
}

TEST(TextEncodings, BytesWidenOneToOne) {
  EXPECT_EQ(WidenBytes("KRDATA\xe9"), u"KRDATA\u00e9");
  EXPECT_EQ(WidenBytes(""), u"");
}

}  // namespace
