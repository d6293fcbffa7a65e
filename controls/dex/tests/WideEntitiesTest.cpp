/*
 * Checks that StrScanW points at the first match and gives null for a missing character, a null
 * text and, unlike wcschr, the terminator.
 */
#include "controls/dex/WideEntities.h"

#include <gtest/gtest.h>

namespace {

TEST(WideEntities, ScanFindsTheFirstOccurrence) {
  const char16_t text[] = u"abcabc";
  EXPECT_EQ(StrScanW(text, u'b'), text + 1);
  EXPECT_EQ(StrScanW(text, u'z'), nullptr);
  EXPECT_EQ(StrScanW(u"", u'\0'), nullptr);
  EXPECT_EQ(StrScanW(text, u'\0'), nullptr);
  EXPECT_EQ(StrScanW(nullptr, u'a'), nullptr);
}

}  // namespace
