/*
 * Answers questions about the size of text, fonts and single glyphs. Queries look up the device
 * context, realise its selected font through FontForDc and read that font's metrics or glyph
 * images; string extents are then mapped back to logical units. The 8-bit calls convert their
 * input or output around the wide ones or around helpers shared with them. Justification set here
 * is kept in the device context and affects later string extents.
 */
#include <algorithm>
#include <cstring>

#include "platform/gdi/dc/Mapping.h"
#include "platform/text/FontFaces.h"
#include "platform/text/TextLayout.h"

namespace {

// A device width in logical units.
LONG LogicalWidth(const DcState& state, int device) {
  // Mapping two points and subtracting cancels the origin offsets, which a single mapped point
  // would include. The absolute value covers mappings whose axis runs the other way.
  return std::abs(ToLogical(state, POINT{device, 0}).x - ToLogical(state, POINT{0, 0}).x);
}

LONG LogicalHeight(const DcState& state, int device) {
  return std::abs(ToLogical(state, POINT{0, device}).y - ToLogical(state, POINT{0, 0}).y);
}

// The width includes justification, through TextWidth. The height is the font's, so empty text
// still yields a full line height, which the tabbed text calls rely on.
BOOL Extent(HDC dc, const std::u32string& text, SIZE* size) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || size == nullptr) return FALSE;
  // The shared pointer has to outlive the reference taken from it, as it keeps the realised font
  // alive.
  const std::shared_ptr<RealizedFont> held = FontForDc(*d);
  RealizedFont& font = *held;
  size->cx = LogicalWidth(d->state, TextWidth(*d, font, text));
  size->cy = LogicalHeight(d->state, font.Metrics().height);
  return TRUE;
}

// The three parts add up to the advance: left 1, width 6 and advance 8 give 1, 6, 1. A glyph
// without ink, such as a space, puts its advance in abcB, held at 0 because that field is
// unsigned.
ABC AbcOf(const GlyphImage& g) {
  ABC abc;
  if (g.width == 0) {
    abc.abcB = UINT(std::max(0, g.advance));
    return abc;
  }
  abc.abcA = g.left;
  abc.abcB = UINT(g.width);
  abc.abcC = g.advance - g.left - g.width;
  return abc;
}

DWORD GrayBitmap(const GlyphImage& g, DWORD bufferSize, void* buffer) {
  // Rows are padded to a multiple of four bytes: a glyph 5 wide and 3 high has a stride of 8 and
  // needs 24 bytes.
  const std::size_t stride = (std::size_t(g.width) + 3) & ~std::size_t(3);
  const DWORD size = DWORD(stride * std::size_t(g.height));
  // A call without a buffer is a size query. A buffer that is too small is refused before anything
  // is written to it.
  if (buffer == nullptr || bufferSize == 0) return size;
  if (bufferSize < size) return GDI_ERROR;
  auto* out = static_cast<BYTE*>(buffer);
  std::memset(out, 0, size);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      // 65 levels, 0 to 64.
      const int coverage = g.coverage[std::size_t(y) * std::size_t(g.width) + std::size_t(x)];
      // Scales 0 to 255 down to 0 to 64: 255 gives 64, 128 gives 32 and 0 stays 0.
      out[std::size_t(y) * stride + std::size_t(x)] = BYTE((coverage * 64 + 127) / 255);
    }
  }
  return size;
}

// The 8-bit form reports the 8-bit range of characters.
TEXTMETRICA Narrow(const TEXTMETRICW& w) {
  TEXTMETRICA a;
  a.tmHeight = w.tmHeight;
  a.tmAscent = w.tmAscent;
  a.tmDescent = w.tmDescent;
  a.tmInternalLeading = w.tmInternalLeading;
  a.tmExternalLeading = w.tmExternalLeading;
  a.tmAveCharWidth = w.tmAveCharWidth;
  a.tmMaxCharWidth = w.tmMaxCharWidth;
  a.tmWeight = w.tmWeight;
  a.tmOverhang = w.tmOverhang;
  a.tmDigitizedAspectX = w.tmDigitizedAspectX;
  a.tmDigitizedAspectY = w.tmDigitizedAspectY;
  a.tmFirstChar = 0x20;
  // The wide form's last character, 0xFFFC, does not fit a BYTE, so the character codes are set
  // here rather than copied.
  a.tmLastChar = 0xFF;
  a.tmDefaultChar = 0x1F;
  a.tmBreakChar = 0x20;
  a.tmItalic = w.tmItalic;
  a.tmUnderlined = w.tmUnderlined;
  a.tmStruckOut = w.tmStruckOut;
  a.tmPitchAndFamily = w.tmPitchAndFamily;
  a.tmCharSet = w.tmCharSet;
  return a;
}

// Fills the fields common to both forms and returns the text metrics through `wide`, since their
// type differs between the forms. A null `metrics` asks for the size needed; a bad device context
// or a `size` that is too small gives 0. In those cases `wide` is left untouched.
template <typename Outline>
UINT OutlineMetrics(HDC dc, UINT size, Outline* metrics, TEXTMETRICW& wide) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return 0;
  if (metrics == nullptr) return UINT(sizeof(Outline));
  if (size < sizeof(Outline)) return 0;
  const std::shared_ptr<RealizedFont> held = FontForDc(*d);
  RealizedFont& font = *held;
  const FontMetrics& m = font.Metrics();
  wide = TextMetricsOf(font);
  Outline otm;
  otm.otmSize = UINT(sizeof otm);
  otm.otmEMSquare = UINT(m.emSquare);
  otm.otmAscent = m.ascent;
  // Outline metrics measure upwards from the baseline, so a descent of 4 is reported as -4, and
  // the font box has its bottom below zero.
  otm.otmDescent = -m.descent;
  otm.otmLineGap = UINT(m.externalLeading);
  otm.otmMacAscent = m.ascent;
  otm.otmMacDescent = -m.descent;
  otm.otmMacLineGap = UINT(m.externalLeading);
  otm.otmrcFontBox = RECT{0, m.ascent, m.maxCharWidth, -m.descent};
  // A rise of 1 with the run left at 0 describes an upright caret.
  otm.otmsCharSlopeRise = 1;
  otm.otmsStrikeoutSize = UINT(m.strikeoutSize);
  otm.otmsStrikeoutPosition = m.strikeoutPosition;
  otm.otmsUnderscoreSize = m.underlineSize;
  otm.otmsUnderscorePosition = m.underlinePosition;
  otm.otmusMinimumPPEM = 1;
  *metrics = otm;
  return UINT(sizeof otm);
}

}  // namespace

// Weight 0 and DEFAULT_CHARSET are requests rather than properties, so they are reported as
// FW_NORMAL and ANSI_CHARSET. The pitch bits come from the realised font and the family bits from
// the request: a variable pitch FF_SWISS font gives 0x27.
TEXTMETRICW TextMetricsOf(RealizedFont& font) {
  const FontMetrics& m = font.Metrics();
  const LOGFONTW& lf = font.LogFont();
  TEXTMETRICW tm;
  tm.tmHeight = m.height;
  tm.tmAscent = m.ascent;
  tm.tmDescent = m.descent;
  tm.tmInternalLeading = m.internalLeading;
  tm.tmExternalLeading = m.externalLeading;
  tm.tmAveCharWidth = m.aveCharWidth;
  tm.tmMaxCharWidth = m.maxCharWidth;
  tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  // The pitch bit is set for variable pitch.
  tm.tmPitchAndFamily = BYTE((m.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                             (lf.lfPitchAndFamily & 0xF0));
  tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
  return tm;
}

BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int count, SIZE* size) {
  // A negative count must stop here, because CodePoints would take it to mean text up to a
  // terminating zero. Null text is accepted with count 0.
  if (count < 0 || (text == nullptr && count > 0)) return FALSE;
  return Extent(dc, CodePoints(text, count), size);
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size) {
  if (count < 0 || (text == nullptr && count > 0)) return FALSE;
  // The device context is needed before the conversion, as its selected face decides how the bytes
  // are read.
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  return Extent(dc, CodePoints(*d, text, count), size);
}

BOOL GetTextExtentPointW(HDC dc, const WCHAR* text, int count, SIZE* size) {
  return GetTextExtentPoint32W(dc, text, count, size);
}

BOOL SetTextJustification(HDC dc, int extra, int breakCount) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  // A count of 0 or less clears both values, which ends justification whatever `extra` holds.
  d->state.justifyExtra = breakCount > 0 ? extra : 0;
  d->state.justifyBreaks = breakCount > 0 ? breakCount : 0;
  return TRUE;
}

int GetTextFaceW(HDC dc, int count, WCHAR* face) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return 0;
  const LOGFONTW lf = CurrentLogFont(*d);
  int length = 0;
  while (length < LF_FACESIZE && lf.lfFaceName[length] != 0) ++length;
  if (face == nullptr) return length + 1;
  if (count <= 0) return 0;
  // One place is reserved for the terminator, which the returned length leaves out: "Arial" with
  // count 4 copies "Ari" and returns 3.
  const int copied = std::min(length, count - 1);
  std::copy_n(lf.lfFaceName, copied, face);
  face[copied] = 0;
  return copied;
}

int GetTextFaceA(HDC dc, int count, char* face) {
  WCHAR wide[LF_FACESIZE];
  const int length = GetTextFaceW(dc, LF_FACESIZE, wide);
  // A length of 0 can mean an empty name or a bad device context, so the context is looked up
  // again to tell them apart. `wide` is not filled in the second case.
  if (face == nullptr) return FindDc(dc) == nullptr ? 0 : length + 1;
  if (count <= 0 || FindDc(dc) == nullptr) return 0;
  const int copied = std::min(length, count - 1);
  // Characters above 0xFF have no single byte here and become question marks.
  for (int i = 0; i < copied; ++i) face[i] = wide[i] < 0x100 ? char(wide[i]) : '?';
  face[copied] = 0;
  return copied;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || metrics == nullptr) return FALSE;
  *metrics = TextMetricsOf(*FontForDc(*d));
  return TRUE;
}

UINT GetOutlineTextMetricsW(HDC dc, UINT size, OUTLINETEXTMETRICW* metrics) {
  TEXTMETRICW wide;
  const UINT result = OutlineMetrics(dc, size, metrics, wide);
  // Both tests are needed: a size query returns a nonzero result with no structure to fill.
  if (result != 0 && metrics != nullptr) metrics->otmTextMetrics = wide;
  return result;
}

UINT GetOutlineTextMetricsA(HDC dc, UINT size, OUTLINETEXTMETRICA* metrics) {
  TEXTMETRICW wide;
  const UINT result = OutlineMetrics(dc, size, metrics, wide);
  if (result != 0 && metrics != nullptr) metrics->otmTextMetrics = Narrow(wide);
  return result;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
  TEXTMETRICW wide;
  if (metrics == nullptr || !GetTextMetricsW(dc, &wide)) return FALSE;
  *metrics = Narrow(wide);
  return TRUE;
}

// The range includes both ends, so `widths` needs last - first + 1 entries: 65 to 70 fills six.
// These are plain glyph advances, without justification.
BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, INT* widths) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || widths == nullptr || last < first) return FALSE;
  const std::shared_ptr<RealizedFont> held = FontForDc(*d);
  RealizedFont& font = *held;
  for (UINT c = first; c <= last; ++c) widths[c - first] = LogicalWidth(d->state, font.Advance(c));
  return TRUE;
}

BOOL GetCharABCWidthsW(HDC dc, UINT first, UINT last, ABC* widths) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || widths == nullptr || last < first) return FALSE;
  const std::shared_ptr<RealizedFont> held = FontForDc(*d);
  RealizedFont& font = *held;
  for (UINT c = first; c <= last; ++c) widths[c - first] = AbcOf(font.Box(c));
  return TRUE;
}

DWORD GetGlyphOutlineW(HDC dc, UINT character, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                       void* buffer, const MAT2* matrix) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || metrics == nullptr || (format & GGO_GLYPH_INDEX) != 0) return GDI_ERROR;
  // A symbol-coded face has no glyph at a code its table leaves empty.
  if (!FaceHasCode(CodesOfFont(*d), character)) return GDI_ERROR;
  const std::shared_ptr<RealizedFont> font = FontForDc(*d);
  // Box is enough when no pixels are wanted. The reference belongs to the realised font, which
  // `font` keeps alive until the bitmap is copied.
  const GlyphImage& g = format == GGO_METRICS ? font->Box(character) : font->Glyph(character);
  // A glyph without ink still reports a black box of 1 by 1, while GrayBitmap works from the
  // image's real size.
  metrics->gmBlackBoxX = UINT(std::max(1, g.width));
  metrics->gmBlackBoxY = UINT(std::max(1, g.height));
  metrics->gmptGlyphOrigin = POINT{g.left, g.top};
  metrics->gmCellIncX = SHORT(g.advance);
  metrics->gmCellIncY = 0;
  switch (format) {
    case GGO_METRICS:
      return 0;
    case GGO_GRAY8_BITMAP:
      return GrayBitmap(g, bufferSize, buffer);
    // The metrics have already been filled in when an unsupported format is refused.
    default:
      return GDI_ERROR;
  }
}

DWORD GetGlyphOutlineA(HDC dc, UINT character, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                       void* buffer, const MAT2* matrix) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return GDI_ERROR;
  // Just the low 8 bits count as the code. Glyph indices are not character codes, so they pass
  // unconverted to the wide call, which refuses them.
  if ((format & GGO_GLYPH_INDEX) == 0) character = CodePoint(*d, static_cast<unsigned char>(character));
  return GetGlyphOutlineW(dc, character, format, metrics, bufferSize, buffer, matrix);
}
