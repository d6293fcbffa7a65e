#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DibCanvas.h"
#include "TestFont.h"

namespace {

// The bounding box of pixels different from white.
RECT Inked(const DibCanvas& canvas, int width, int height) {
  RECT r{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (canvas.At(x, y) != 0xFFFFFF) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

class TestFaceOutput : public testing::Test {
 protected:
  // Cell 20: ascent 16, descent 4, advance 10; each box 9 wide, 15 tall
  // standing on the baseline.
  DibCanvas canvas{100, 100};
  ScopedFont font{canvas.dc(), kTestFaceName, -20};

  void SetUp() override { SetBkMode(canvas.dc(), TRANSPARENT); }
};

TEST_F(TestFaceOutput, TopLeftAlignment) {
  TextOutW(canvas.dc(), 10, 10, u"ab", 2);
  ExpectRect(Inked(canvas, 100, 100), 10, 11, 29, 26);
  EXPECT_EQ(canvas.At(19, 20), 0xFFFFFFu) << "one pixel gap between boxes";
  EXPECT_EQ(canvas.At(20, 20), 0u);
}

struct AlignCase {
  UINT align;
  LONG left, top, right, bottom;
};

class TestFaceAlignment : public TestFaceOutput, public testing::WithParamInterface<AlignCase> {};

TEST_P(TestFaceAlignment, ReferencePointAt50) {
  const AlignCase& c = GetParam();
  SetTextAlign(canvas.dc(), c.align);
  TextOutW(canvas.dc(), 50, 50, u"ab", 2);
  ExpectRect(Inked(canvas, 100, 100), c.left, c.top, c.right, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Flags, TestFaceAlignment,
                         testing::Values(AlignCase{TA_LEFT | TA_BASELINE, 50, 35, 69, 50},
                                         AlignCase{TA_LEFT | TA_BOTTOM, 50, 31, 69, 46},
                                         AlignCase{TA_RIGHT | TA_TOP, 30, 51, 49, 66},
                                         AlignCase{TA_CENTER | TA_TOP, 40, 51, 59, 66}));

TEST_F(TestFaceOutput, UpdateCpMovesThePosition) {
  SetTextAlign(canvas.dc(), TA_UPDATECP);
  MoveToEx(canvas.dc(), 5, 5, nullptr);
  TextOutW(canvas.dc(), 70, 70, u"abc", 3);
  POINT cp;
  GetCurrentPositionEx(canvas.dc(), &cp);
  EXPECT_EQ(cp.x, 35);
  EXPECT_EQ(cp.y, 5);
  EXPECT_EQ(canvas.At(6, 10), 0u) << "drawn at the current position, not at x, y";
}

struct RotationCase {
  LONG escapement;
  LONG left, top, right, bottom;
};

class RotatedText : public testing::TestWithParam<RotationCase> {};

// "ab" at (50, 50), top-left aligned: a 20 x 20 string box turned about the
// reference point.
TEST_P(RotatedText, BoxTurnsAboutTheReferencePoint) {
  const RotationCase& c = GetParam();
  DibCanvas canvas(100, 100);
  ScopedFont font(canvas.dc(), kTestFaceName, -20, c.escapement);
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  TextOutW(canvas.dc(), 50, 50, u"ab", 2);
  ExpectRect(Inked(canvas, 100, 100), c.left, c.top, c.right, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Escapements, RotatedText,
                         testing::Values(RotationCase{0, 50, 50, 70, 70}, RotationCase{900, 50, 30, 70, 50},
                                         RotationCase{1800, 30, 30, 50, 50}, RotationCase{2700, 30, 50, 50, 70},
                                         RotationCase{-900, 30, 50, 50, 70}));

TEST(RotatedText, UpwardTextReadsBottomToTop) {
  DibCanvas canvas(100, 100);
  ScopedFont font(canvas.dc(), kTestFaceName, -20, 900);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 50, 50, u"a ", 2);
  // The first character sits just above the reference point, its top toward the left.
  ExpectRect(Inked(canvas, 100, 100), 51, 41, 66, 50);
}

TEST_F(TestFaceOutput, OpaqueRectangleAndClipping) {
  SetBkColor(canvas.dc(), RGB(0, 255, 0));
  const RECT rect{0, 0, 15, 30};
  ExtTextOutW(canvas.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &rect, u"abc", 3, nullptr);
  ExpectRect(Inked(canvas, 100, 100), 0, 0, 15, 30);
  EXPECT_EQ(canvas.At(12, 5), 0u) << "the second box, cut at the rectangle";
  EXPECT_EQ(canvas.At(9, 5), 0x00FF00u);
  EXPECT_EQ(canvas.At(5, 25), 0x00FF00u);
}

TEST_F(TestFaceOutput, UnderlineAndStrikeOut) {
  LOGFONTW lf;
  lf.lfHeight = -20;
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  std::copy(std::begin(kTestFaceName), std::end(kTestFaceName), lf.lfFaceName);
  ScopedFont lined(canvas.dc(), lf);
  TextOutW(canvas.dc(), 0, 0, u"  ", 2);
  // Spaces draw no boxes: only the two lines show, 20 wide.
  EXPECT_EQ(canvas.CountOf(0), 40);
  EXPECT_EQ(canvas.At(0, 18), 0u) << "underline below the baseline (16)";
  EXPECT_EQ(canvas.At(0, 11), 0u) << "strike-out a third of the ascent above it";
}

TEST(TextExtents, PartsAddUpForTheTestFace) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), kTestFaceName, 24);
  const std::u16string text = u"Extents add up";
  SIZE whole;
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), text.c_str(), int(text.size()), &whole));
  EXPECT_EQ(whole.cx, 12 * LONG(text.size()));
  EXPECT_EQ(whole.cy, 24);
  for (std::size_t split = 0; split <= text.size(); ++split) {
    SIZE a, b;
    GetTextExtentPoint32W(canvas.dc(), text.c_str(), int(split), &a);
    GetTextExtentPoint32W(canvas.dc(), text.c_str() + split, int(text.size() - split), &b);
    EXPECT_EQ(a.cx + b.cx, whole.cx) << "split at " << split;
  }
  INT widths[3];
  GetCharWidth32W(canvas.dc(), 'a', 'c', widths);
  EXPECT_EQ(widths[0] + widths[1] + widths[2], 36);
  SIZE narrow;
  GetTextExtentPoint32A(canvas.dc(), "abc", 3, &narrow);
  EXPECT_EQ(narrow.cx, 36);
}

TEST(TextExtents, WidthNarrowsTheTestFace) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), kTestFaceName, -20, 0, FW_NORMAL, DEFAULT_QUALITY, 7);
  SIZE size;
  GetTextExtentPoint32W(canvas.dc(), u"abcd", 4, &size);
  EXPECT_EQ(size.cx, 28);
}

TEST(TextExtents, LogicalUnitsFollowTheMappingMode) {
  DibCanvas canvas(100, 100);
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), 1, 1, nullptr);
  SetViewportExtEx(canvas.dc(), 2, 2, nullptr);
  ScopedFont font(canvas.dc(), kTestFaceName, -10);
  SIZE size;
  GetTextExtentPoint32W(canvas.dc(), u"ab", 2, &size);
  EXPECT_EQ(size.cx, 10);
  EXPECT_EQ(size.cy, 10);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 0, 0, u"a", 1);
  ExpectRect(Inked(canvas, 100, 100), 0, 1, 9, 16);  // drawn at twice the size
}

TEST(TextExtents, PartsAddUpForAnInstalledFace) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), u"Arial", -16);
  const std::u16string text = u"Velmorax lessons";
  SIZE whole;
  GetTextExtentPoint32W(canvas.dc(), text.c_str(), int(text.size()), &whole);
  EXPECT_GT(whole.cx, 60);
  SIZE a, b;
  GetTextExtentPoint32W(canvas.dc(), text.c_str(), 8, &a);
  GetTextExtentPoint32W(canvas.dc(), text.c_str() + 8, int(text.size()) - 8, &b);
  EXPECT_EQ(a.cx + b.cx, whole.cx);
}

TEST(Metrics, TestFaceMetrics) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), kTestFaceName, -20, 0, FW_BOLD);
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 20);
  EXPECT_EQ(tm.tmAscent, 16);
  EXPECT_EQ(tm.tmDescent, 4);
  EXPECT_EQ(tm.tmAveCharWidth, 10);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  OUTLINETEXTMETRICW otm;
  EXPECT_EQ(GetOutlineTextMetricsW(canvas.dc(), 0, nullptr), UINT(sizeof otm));
  ASSERT_EQ(GetOutlineTextMetricsW(canvas.dc(), sizeof otm, &otm), UINT(sizeof otm));
  EXPECT_LT(otm.otmsUnderscorePosition, 0);
  EXPECT_GE(otm.otmsUnderscoreSize, 1);
  EXPECT_GT(otm.otmsStrikeoutPosition, 0);
  ABC abc;
  GetCharABCWidthsW(canvas.dc(), 'x', 'x', &abc);
  EXPECT_EQ(abc.abcA, 0);
  EXPECT_EQ(abc.abcB, 9u);
  EXPECT_EQ(abc.abcC, 1);
}

TEST(Metrics, InstalledFaceHeights) {
  DibCanvas canvas(1, 1);
  {
    ScopedFont cell(canvas.dc(), u"Times New Roman", 20);
    TEXTMETRICW tm;
    GetTextMetricsW(canvas.dc(), &tm);
    EXPECT_NEAR(tm.tmHeight, 20, 1) << "a positive height is the cell";
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  }
  {
    ScopedFont em(canvas.dc(), u"Arial", -20);
    TEXTMETRICW tm;
    GetTextMetricsW(canvas.dc(), &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20) << "a negative height is the em";
  }
}

TEST(Glyphs, GrayBitmapHas65Levels) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), u"Arial", -24);
  GLYPHMETRICS gm;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  const DWORD size = GetGlyphOutlineW(canvas.dc(), 'O', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &identity);
  ASSERT_NE(size, GDI_ERROR);
  const DWORD stride = (gm.gmBlackBoxX + 3) & ~3u;
  EXPECT_EQ(size, stride * gm.gmBlackBoxY);
  std::vector<BYTE> bits(size);
  ASSERT_EQ(GetGlyphOutlineW(canvas.dc(), 'O', GGO_GRAY8_BITMAP, &gm, size, bits.data(), &identity), size);
  int full = 0, partial = 0;
  for (BYTE b : bits) {
    EXPECT_LE(b, 64);
    full += b == 64;
    partial += b > 0 && b < 64;
  }
  EXPECT_GT(full, 0);
  EXPECT_GT(partial, 0);
  GLYPHMETRICS metrics;
  EXPECT_EQ(GetGlyphOutlineW(canvas.dc(), 'O', GGO_METRICS, &metrics, 0, nullptr, &identity), 0u);
  INT advance;
  GetCharWidth32W(canvas.dc(), 'O', 'O', &advance);
  EXPECT_EQ(metrics.gmCellIncX, advance);
}

// Bitmap fonts read coverage from the red channel of white-on-black text.
int GreyLevels(BYTE quality) {
  DibCanvas canvas(60, 30, RGB(0, 0, 0));
  ScopedFont font(canvas.dc(), u"Arial", -20, 0, FW_NORMAL, quality);
  SetTextColor(canvas.dc(), RGB(255, 255, 255));
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 2, 2, u"Sa", 2);
  int levels = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      const std::uint32_t p = canvas.At(x, y);
      EXPECT_EQ(p >> 16, p & 0xFF) << "grey, not coloured";
      levels += (p >> 16) > 0 && (p >> 16) < 255;
    }
  return levels;
}

TEST(Glyphs, AntialiasedTextIsGreyAndNonAntialiasedIsNot) {
  EXPECT_GT(GreyLevels(ANTIALIASED_QUALITY), 0);
  EXPECT_GT(GreyLevels(PROOF_QUALITY), 0);
  EXPECT_EQ(GreyLevels(NONANTIALIASED_QUALITY), 0);
}

int InkOf(const std::u16string& face, LONG weight, const char* text8, const std::u16string& text16) {
  DibCanvas canvas(80, 40);
  ScopedFont font(canvas.dc(), face, -24, 0, weight);
  SetBkMode(canvas.dc(), TRANSPARENT);
  if (text8 != nullptr) {
    TextOutA(canvas.dc(), 2, 2, text8, int(std::char_traits<char>::length(text8)));
  } else {
    TextOutW(canvas.dc(), 2, 2, text16.c_str(), int(text16.size()));
  }
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) ink += 255 - int(canvas.At(x, y) & 0xFF);
  return ink;
}

TEST(Glyphs, EightBitTextReadsAsWindows1252) {
  EXPECT_EQ(InkOf(u"Arial", FW_NORMAL, "\x93x\x94", u""), InkOf(u"Arial", FW_NORMAL, nullptr, u"\u201Cx\u201D"));
  EXPECT_EQ(InkOf(u"Arial", FW_NORMAL, "caf\xE9", u""), InkOf(u"Arial", FW_NORMAL, nullptr, u"caf\u00E9"));
}

TEST(Glyphs, BoldInksMore) {
  EXPECT_GT(InkOf(u"Arial", FW_BOLD, nullptr, u"Bold"), InkOf(u"Arial", FW_NORMAL, nullptr, u"Bold") * 11 / 10);
  EXPECT_GT(InkOf(u"Tahoma", FW_BOLD, nullptr, u"Bold"), InkOf(u"Tahoma", FW_NORMAL, nullptr, u"Bold") * 11 / 10);
}

TEST(Glyphs, SymbolFontCodesDrawGreekLetters) {
  // "Symbol" and "Tahoma" share an installed family, so code 0x61 in
  // "Symbol" must ink exactly as U+03B1 does in "Tahoma".
  EXPECT_EQ(InkOf(u"Symbol", FW_NORMAL, "a", u""), InkOf(u"Tahoma", FW_NORMAL, nullptr, u"\u03B1"));
  EXPECT_NE(InkOf(u"Symbol", FW_NORMAL, "a", u""), InkOf(u"Tahoma", FW_NORMAL, "a", u""));
}

TEST(FaceTable, NamesMapToInstalledFamilies) {
  EXPECT_EQ(MapFaceName(u"arial").family, "Liberation Sans");
  EXPECT_EQ(MapFaceName(u"Times New Roman").family, "Liberation Serif");
  EXPECT_TRUE(MapFaceName(u"Symbol").symbolCodes);
  EXPECT_FALSE(MapFaceName(u"Tahoma").symbolCodes);
  EXPECT_EQ(SymbolToUnicode(0x61), U'\u03B1');
  EXPECT_EQ(SymbolToUnicode(0xF061), U'\u03B1');
  EXPECT_EQ(SymbolToUnicode(0xA5), U'\u221E');
  EXPECT_EQ(SymbolToUnicode(0xFE), U'\u23AD');
  EXPECT_EQ(SymbolToUnicode(0x4E00), U'\u4E00');
  EXPECT_EQ(AnsiToUnicode(0x93), U'\u201C');
  EXPECT_EQ(AnsiToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(AnsiToUnicode(0x81), U'\u0081') << "no character there";
  EXPECT_EQ(AnsiToUnicode(0xE0), U'\u00E0');
}

int Collect(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM data) {
  auto* names = reinterpret_cast<std::u16string*>(data);
  *names += lf->lfFaceName;
  *names += u'|';
  EXPECT_EQ(type, TRUETYPE_FONTTYPE);
  return 1;
}

TEST(FaceTable, EnumerationReportsTableFaces) {
  DibCanvas canvas(1, 1);
  std::u16string names;
  LOGFONTW filter;
  filter.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(canvas.dc(), &filter, Collect, LPARAM(&names), 0);
  EXPECT_NE(names.find(u"|Tahoma|"), std::u16string::npos);
  EXPECT_NE(names.find(u"Arial|"), std::u16string::npos);
  names.clear();
  filter.lfCharSet = SYMBOL_CHARSET;
  EnumFontFamiliesExW(canvas.dc(), &filter, Collect, LPARAM(&names), 0);
  EXPECT_EQ(names, u"Symbol|Wingdings|");
}

TEST(FaceTable, EnumeratingOneFaceTellsWhetherItIsInstalled) {
  DibCanvas canvas(1, 1);
  std::u16string names;
  LOGFONTW filter;
  filter.lfCharSet = DEFAULT_CHARSET;
  std::copy_n(u"tahoma", 7, filter.lfFaceName);
  EnumFontFamiliesExW(canvas.dc(), &filter, Collect, LPARAM(&names), 0);
  EXPECT_EQ(names, u"Tahoma|");
  names.clear();
  std::copy_n(u"No Such Face", 13, filter.lfFaceName);
  EnumFontFamiliesExW(canvas.dc(), &filter, Collect, LPARAM(&names), 0);
  EXPECT_EQ(names, u"");
}

}  // namespace

namespace {

TEST(Metrics, EightBitFormsMatchTheWideOnes) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), u"Symbol", -30);
  TEXTMETRICW wide;
  TEXTMETRICA narrow;
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &wide));
  ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &narrow));
  EXPECT_EQ(narrow.tmHeight, wide.tmHeight);
  EXPECT_EQ(narrow.tmAscent, wide.tmAscent);
  EXPECT_EQ(narrow.tmLastChar, 0xFF);
  OUTLINETEXTMETRICA outline;
  ASSERT_EQ(GetOutlineTextMetricsA(canvas.dc(), sizeof outline, &outline), UINT(sizeof outline));
  EXPECT_EQ(outline.otmTextMetrics.tmHeight, wide.tmHeight);
  EXPECT_GT(outline.otmsStrikeoutPosition, 0);
  // Code 0x53 of the "Symbol" font is a capital sigma.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS symbol;
  ASSERT_NE(GetGlyphOutlineA(canvas.dc(), 0x53, GGO_METRICS, &symbol, 0, nullptr, &identity), GDI_ERROR);
  ScopedFont same(canvas.dc(), u"Tahoma", -30);
  GLYPHMETRICS sigma;
  GetGlyphOutlineW(canvas.dc(), 0x03A3, GGO_METRICS, &sigma, 0, nullptr, &identity);
  EXPECT_EQ(symbol.gmBlackBoxX, sigma.gmBlackBoxX);
  EXPECT_EQ(symbol.gmCellIncX, sigma.gmCellIncX);
}

}  // namespace

namespace {

TEST(Justification, SpreadsExtraOverTheSpacesUntilReset) {
  DibCanvas canvas(200, 30);
  ScopedFont font(canvas.dc(), kTestFaceName, -20);
  SIZE plain;
  GetTextExtentPoint32W(canvas.dc(), u"a b c", 5, &plain);
  EXPECT_EQ(plain.cx, 50);
  EXPECT_TRUE(SetTextJustification(canvas.dc(), 7, 2));
  SIZE justified;
  GetTextExtentPoint32W(canvas.dc(), u"a b c", 5, &justified);
  EXPECT_EQ(justified.cx, 57);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 0, 0, u"a b c", 5);
  EXPECT_EQ(canvas.At(24, 5), 0u) << "b moved right by 4 (7 over 2, remainder first)";
  EXPECT_EQ(canvas.At(23, 5), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(47, 5), 0u) << "c moved right by 7";
  SetTextJustification(canvas.dc(), 0, 0);
  GetTextExtentPoint32W(canvas.dc(), u"a b c", 5, &justified);
  EXPECT_EQ(justified.cx, 50);
}

TEST(TextFace, NamesTheSelectedFont) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), u"Times New Roman", -12);
  WCHAR face[LF_FACESIZE];
  EXPECT_EQ(GetTextFaceW(canvas.dc(), 0, nullptr), 16);
  EXPECT_EQ(GetTextFaceW(canvas.dc(), LF_FACESIZE, face), 15);
  EXPECT_EQ(std::u16string(face), u"Times New Roman");
  char shortFace[6];
  EXPECT_EQ(GetTextFaceA(canvas.dc(), 6, shortFace), 5);
  EXPECT_STREQ(shortFace, "Times");
}

}  // namespace

namespace {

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
