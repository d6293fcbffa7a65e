/*
 * Checks the wide-text layer: its function pointers must hold the layer's own functions, and text
 * must convert to and from a byte form with &#number entities. Integers and currency amounts are
 * also turned into text. The conversions fill a string passed by the caller, except
 * WideToEntityStr, which returns one.
 */
#include "foundation/widetext/UnicodeFunctions.h"

#include <gtest/gtest.h>

namespace {

TEST(UnicodeFunctions, AreTheLayersOwnBeforeAndAfterBinding) {
  EXPECT_EQ(UlstrcmpiW, &lstrcmpiW);
  EXPECT_EQ(UDrawTextW, &DrawTextW);
  // Nulled first, so the equalities below hold only if InitUnicodeFunctions binds these two again.
  UlstrcmpW = nullptr;
  UGetGlyphOutlineW = nullptr;
  InitUnicodeFunctions();
  EXPECT_EQ(UlstrcmpW, &lstrcmpW);
  EXPECT_EQ(UGetGlyphOutlineW, &GetGlyphOutlineW);
  EXPECT_EQ(UCreateWindowW, &CreateWindowW);
  EXPECT_EQ(UCallWindowProcW, &CallWindowProcW);
}

struct Entity {
  const char* source;
  const char16_t* text;
};

// An entity ends at the first non-digit, which stays as text: "&#65;" gives "A;". Without digits,
// "&#" stays literal, and other bytes are read as Latin-1.
constexpr Entity kEntities[] = {
    {"A&#7879B", u"AệB"}, {"&#65;", u"A;"}, {"x&#7921", u"xự"},    {"a&b", u"a&b"}, {"ab&", u"ab&"},
    {"&#", u"&#"},        {"&#x", u"&#x"},  {"\xe9t\xe9", u"été"}, {"", u""},       {"&#65&#66", u"AB"},
};

TEST(UnicodeFunctions, EntityTextDecodes) {
  for (const Entity& e : kEntities) {
    // Old content shows that the result replaces the string, even for an empty source.
    std::u16string text = u"old";
    EntityStrToWide(e.source, text);
    EXPECT_EQ(text, e.text) << e.source;
  }
}

TEST(UnicodeFunctions, CharactersOutsideLatin1AndControlsBecomeEntities) {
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

TEST(UnicodeFunctions, NumbersAsWideText) {
  std::u16string text;
  IntToWideStr(-12, text);
  EXPECT_EQ(text, u"-12");
  IntToWideStr(2147483647, text);
  EXPECT_EQ(text, u"2147483647");
}

struct Currency {
  WORD digits;
  bool useFormat;
  std::int64_t value;  // in 1/10000
  const char16_t* text;
};

// The value is divided by 10000 and rounded to the digits: 12345678 is 1234.5678, so two digits
// give 1234.57. With one digit, 250 (0.025) gives 0.0 and 500 (0.05) rounds up to 0.1. A negative
// amount that rounds to zero loses its sign.
constexpr Currency kCurrencies[] = {
    {2, false, 12345678, u"1234.57"},
    {2, true, 12345678, u"1,234.57"},
    {0, true, 12345678900000, u"1,234,567,890"},
    {4, false, -5, u"-0.0005"},
    {2, false, -5, u"0.00"},
    {6, false, 10000, u"1.000000"},
    {1, false, 250, u"0.0"},
    {1, false, 500, u"0.1"},
};

TEST(UnicodeFunctions, CurrencyAsWideText) {
  for (const Currency& c : kCurrencies) {
    std::u16string text;
    CurrToWideStr(c.digits, c.useFormat, text, c.value);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

}  // namespace
