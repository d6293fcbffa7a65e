#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/DibCanvas.h"
#include "testsupport/TestFont.h"

namespace {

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

// Every letter of the Vietnamese alphabet beyond ASCII's, in both cases,
// and every vowel with each of the five tones.
const char16_t kVietnameseLetters[] =
    u"ăâđêôơưĂÂĐÊÔƠƯ"
    u"áắấéếíóốớúứýàằầèềìòồờùừỳảẳẩẻểỉỏổởủửỷãẵẫẽễĩõỗỡũữỹạặậẹệịọộợụựỵ"
    u"ÁẮẤÉẾÍÓỐỚÚỨÝÀẰẦÈỀÌÒỒỜÙỪỲẢẲẨẺỂỈỎỔỞỦỬỶÃẴẪẼỄĨÕỖỠŨỮỸẠẶẬẸỆỊỌỘỢỤỰỴ";

// Characters a face's own file lacks come from an installed face that has
// them, drawn and measured alike: "Terminal" (a mono face without U+1EBF)
// and every face the program writes Vietnamese in draw each letter, not the
// box of a missing glyph (what an unassigned code draws).
TEST(Glyphs, EveryVietnameseLetterInksInEveryFace) {
  const std::u16string faces[] = {u"Arial",  u"Times New Roman",    u"Tahoma",   u"Lucida Sans Unicode",
                                  u"Terminal", u"MS Reference Serif", u"Palatino Linotype", u"Courier New"};
  for (const std::u16string& face : faces) {
    const std::string name(face.begin(), face.end());
    const int missingGlyph = InkOf(face, FW_NORMAL, nullptr, u"\u0378");
    DibCanvas canvas(1, 1);
    ScopedFont font(canvas.dc(), face, -24);
    for (const char16_t* letter = kVietnameseLetters; *letter != 0; ++letter) {
      const std::u16string text(1, *letter);
      const int ink = InkOf(face, FW_NORMAL, nullptr, text);
      EXPECT_GT(ink, 0) << name << " U+" << std::hex << int(*letter);
      EXPECT_NE(ink, missingGlyph) << name << " U+" << std::hex << int(*letter);
      SIZE size{};
      GetTextExtentPoint32W(canvas.dc(), text.c_str(), 1, &size);
      EXPECT_GT(size.cx, 0) << name << " U+" << std::hex << int(*letter);
    }
  }
}

}  // namespace
