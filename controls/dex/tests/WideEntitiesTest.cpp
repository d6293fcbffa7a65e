#include "controls/dex/WideEntities.h"

#include <gtest/gtest.h>

#include "foundation/widetext/UnicodeFunctions.h"

namespace {

TEST(WideEntities, CharactersOutsideLatin1AndControlsBecomeEntities) {
  const struct {
    std::u16string text;
    std::string entities;
  } cases[] = {
      {u"ạa", "&#7841a"}, {u"\t", "&#9"}, {u"", ""}, {u"café ÿ", "caf\xE9 \xFF"}, {u"Ā\u001F ", "&#256&#31 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WideToEntityStr(c.text), c.entities);
    std::u16string back;
    EntityStrToWide(c.entities, back);
    EXPECT_EQ(back, c.text);
  }
}

TEST(WideEntities, ScanFindsTheFirstOccurrence) {
  const char16_t text[] = u"abcabc";
  EXPECT_EQ(StrScanW(text, u'b'), text + 1);
  EXPECT_EQ(StrScanW(text, u'z'), nullptr);
  EXPECT_EQ(StrScanW(u"", u'\0'), nullptr);
  EXPECT_EQ(StrScanW(text, u'\0'), nullptr);
  EXPECT_EQ(StrScanW(nullptr, u'a'), nullptr);
}

}  // namespace
