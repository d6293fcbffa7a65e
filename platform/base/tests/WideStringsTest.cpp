/*
 * Pins down the Win32-style wide string calls on 16-bit code units: copying, joining, measuring,
 * comparing and stepping. The cases centre on the edges callers lean on, such as null arguments,
 * capacities that count the NUL, and pointers already at an end of the text.
 */
#include "platform/base/WideStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WideStrings, CopyJoinAndMeasure) {
  WCHAR buffer[16] = u"xx";
  EXPECT_EQ(lstrcpyW(buffer, u"Việt"), buffer);
  EXPECT_EQ(lstrlenW(buffer), 4);
  EXPECT_EQ(lstrcatW(buffer, u" Nam"), buffer);
  EXPECT_EQ(std::u16string(buffer), u"Việt Nam");
  EXPECT_EQ(lstrlenW(nullptr), 0);
  EXPECT_EQ(lstrcpyW(nullptr, u"a"), nullptr);
}

TEST(WideStrings, CopyingToACapacityAlwaysEndsWithANul) {
  WCHAR buffer[4] = {u'?', u'?', u'?', u'?'};
  lstrcpynW(buffer, u"abcdef", 4);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  // The capacity includes the NUL: 4 leaves room for three characters, 1 for the NUL alone, and 0
  // must leave the buffer untouched.
  lstrcpynW(buffer, u"abcdef", 1);
  EXPECT_EQ(buffer[0], 0);
  buffer[0] = u'?';
  lstrcpynW(buffer, u"abc", 0);
  EXPECT_EQ(buffer[0], u'?');
}

struct Comparison {
  const char16_t* a;
  const char16_t* b;
  int exact;
  int ignoringCase;
};

// The expected values are signs. Exact order goes by code unit, so "ABC" sorts before "abc", yet Ÿ
// (U+0178) sorts after ÿ (U+00FF).
constexpr Comparison kComparisons[] = {
    {u"abc", u"abc", 0, 0},  {u"abc", u"abd", -1, -1}, {u"ab", u"abc", -1, -1},
    {u"ABC", u"abc", -1, 0}, {u"Été", u"été", -1, 0},  {u"VIỆT", u"việt", -1, 0},
    {u"ƯU", u"ưu", -1, 0},   {u"Ÿ", u"ÿ", 1, 0},       {u"", u"a", -1, -1},
};

TEST(WideStrings, CompareByCodeUnitWithOrWithoutCase) {
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Comparison& c : kComparisons) {
    const std::u16string a = c.a;
    SCOPED_TRACE(std::string(a.begin(), a.end()));
    EXPECT_EQ(sign(lstrcmpW(c.a, c.b)), c.exact);
    EXPECT_EQ(sign(lstrcmpiW(c.a, c.b)), c.ignoringCase);
    // CSTR_EQUAL is 2, with less and greater at 1 and 3, so adding the expected sign gives the
    // expected result.
    EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, c.a, -1, c.b, -1), CSTR_EQUAL + c.exact);
    EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, c.a, -1, c.b, -1),
              CSTR_EQUAL + c.ignoringCase);
  }
  EXPECT_EQ(lstrcmpW(nullptr, u""), 0);
}

TEST(WideStrings, CompareStringTakesLengths) {
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"abcX", 3, u"abcY", 3), CSTR_EQUAL);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"ab", 2, u"abc", -1), CSTR_LESS_THAN);
  // 0 reports a failed call and is distinct from the three comparison results.
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, nullptr, -1, u"a", -1), 0);
}

TEST(WideStrings, StepThroughCharacters) {
  const WCHAR* text = u"ab";
  EXPECT_EQ(CharNextW(text), text + 1);
  // At the terminating NUL the step stays put, as CharPrevW does at the start, so a loop cannot
  // leave the text.
  EXPECT_EQ(CharNextW(text + 2), text + 2);
  EXPECT_EQ(CharPrevW(text, text + 2), text + 1);
  EXPECT_EQ(CharPrevW(text, text), text);
}

}  // namespace
