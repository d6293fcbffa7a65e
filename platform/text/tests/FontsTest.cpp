/*
 * Checks font enumeration and the 8-bit font record through GDI calls. The enumeration tests pass
 * a string's address as the callback's data, and the callback appends each reported name and a
 * bar, so one string shows which faces came and in what order. It must be cleared between
 * enumerations because the callback only appends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/TestFont.h"

namespace {

int Collect(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM data) {
  auto* names = reinterpret_cast<std::u16string*>(data);
  *names += lf->lfFaceName;
  *names += u'|';
  EXPECT_EQ(type, TRUETYPE_FONTTYPE);
  // Nonzero asks for the next face; zero would end the enumeration.
  return 1;
}

TEST(FontEnumeration, ReportsTableFaces) {
  DibCanvas canvas(1, 1);
  std::u16string names;
  LOGFONTW filter;
  filter.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(canvas.dc(), &filter, Collect, LPARAM(&names), 0);
  // The leading bar rules out a longer name that ends in Tahoma, but needs another face before it.
  // Arial is searched without one, so it may come first.
  EXPECT_NE(names.find(u"|Tahoma|"), std::u16string::npos);
  EXPECT_NE(names.find(u"Arial|"), std::u16string::npos);
  names.clear();
  filter.lfCharSet = SYMBOL_CHARSET;
  EnumFontFamiliesExW(canvas.dc(), &filter, Collect, LPARAM(&names), 0);
  EXPECT_EQ(names, u"Symbol|Wingdings|");
}

TEST(FontEnumeration, OneFaceTellsWhetherItIsInstalled) {
  DibCanvas canvas(1, 1);
  std::u16string names;
  LOGFONTW filter;
  filter.lfCharSet = DEFAULT_CHARSET;
  // Seven units are the six letters and the terminator. The lower-case request must still report
  // the table's spelling.
  std::copy_n(u"tahoma", 7, filter.lfFaceName);
  EnumFontFamiliesExW(canvas.dc(), &filter, Collect, LPARAM(&names), 0);
  EXPECT_EQ(names, u"Tahoma|");
  names.clear();
  std::copy_n(u"No Such Face", 13, filter.lfFaceName);
  EnumFontFamiliesExW(canvas.dc(), &filter, Collect, LPARAM(&names), 0);
  EXPECT_EQ(names, u"");
}

TEST(Fonts, EightBitLogFontRoundTrip) {
  LOGFONTA a;
  a.lfHeight = -13;
  a.lfWeight = FW_BOLD;
  a.lfItalic = 1;
  a.lfCharSet = SYMBOL_CHARSET;
  a.lfQuality = PROOF_QUALITY;
  std::strcpy(a.lfFaceName, "Arial");
  const HFONT font = CreateFontIndirectA(&a);
  ASSERT_NE(font, 0u);
  LOGFONTW w;
  // GetObjectW returns the number of bytes it stored, so a full record gives its own size.
  ASSERT_EQ(GetObjectW(font, sizeof w, &w), int(sizeof w));
  EXPECT_EQ(std::u16string(w.lfFaceName), u"Arial");
  EXPECT_EQ(w.lfHeight, -13);
  EXPECT_EQ(w.lfWeight, FW_BOLD);
  LOGFONTA back;
  ASSERT_EQ(GetObjectA(font, sizeof back, &back), int(sizeof back));
  EXPECT_STREQ(back.lfFaceName, "Arial");
  EXPECT_EQ(back.lfItalic, 1);
  EXPECT_EQ(back.lfCharSet, SYMBOL_CHARSET);
  EXPECT_EQ(back.lfQuality, PROOF_QUALITY);
  DeleteObject(font);
}

}  // namespace
