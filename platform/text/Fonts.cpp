/*
 * Turns font descriptions into GDI font handles and reports the faces an application can choose
 * from. The creation calls funnel into CreateFontIndirectW, which keeps its own copy of the
 * description in a font object; realising it is left to the code that draws or measures. The
 * enumeration walks the known face names, realises those that pass the filter at one sample size
 * and hands their metrics to the callback.
 */
#include <cstring>

#include "platform/gdi/objects/GdiObjects.h"
#include "platform/text/FontFaces.h"
#include "platform/text/TextLayout.h"

namespace {

// Widens the name byte by byte without a code page, so 0xE9 becomes U+00E9. The cast to unsigned
// char matters: where char is signed, that byte would otherwise become 0xFFE9.
LOGFONTW WideLogFont(const LOGFONTA& a) {
  LOGFONTW w;
  CopyLogFontNumbers(a, w);
  for (int i = 0; i < LF_FACESIZE - 1 && a.lfFaceName[i] != 0; ++i)
    w.lfFaceName[i] = char16_t(static_cast<unsigned char>(a.lfFaceName[i]));
  return w;
}

// `size` counts characters including the terminator and must be at least 1, because the zero is
// written even when nothing is copied. With size 4, "Arial" becomes "Ari".
void CopyFace(WCHAR* out, const std::u16string& face, std::size_t size) {
  std::size_t i = 0;
  for (; i + 1 < size && i < face.size(); ++i) out[i] = face[i];
  out[i] = 0;
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) return 0;
  auto object = std::make_unique<FontObject>();
  object->logFont = *font;
  // The face name is always terminated.
  object->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  return AddGdiObject(std::move(object));
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (font == nullptr) return 0;
  const LOGFONTW wide = WideLogFont(*font);
  return CreateFontIndirectW(&wide);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, const WCHAR* faceName) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = BYTE(italic);
  lf.lfUnderline = BYTE(underline);
  lf.lfStrikeOut = BYTE(strikeOut);
  lf.lfCharSet = BYTE(charSet);
  lf.lfOutPrecision = BYTE(outPrecision);
  lf.lfClipPrecision = BYTE(clipPrecision);
  lf.lfQuality = BYTE(quality);
  lf.lfPitchAndFamily = BYTE(pitchAndFamily);
  if (faceName != nullptr) CopyFace(lf.lfFaceName, std::u16string(faceName), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

// Reports the faces of the face table, all as outline fonts; a
// SYMBOL_CHARSET filter gets the symbol faces only, a face name filter that
// face only. The test face is there for the tests alone: only a filter that
// names it finds it, so no list of faces offers it to a user.
int EnumFontFamiliesExW(HDC dc, const LOGFONTW* filter, FONTENUMPROCW callback, LPARAM data, DWORD flags) {
  if (callback == nullptr) return 0;
  std::u16string wanted;
  BYTE charSet = DEFAULT_CHARSET;
  if (filter != nullptr) {
    for (int i = 0; i < LF_FACESIZE && filter->lfFaceName[i] != 0; ++i) wanted += filter->lfFaceName[i];
    charSet = filter->lfCharSet;
  }
  std::size_t count = 0;
  const std::u16string* names = KnownFaceNames(count);
  std::vector<std::u16string> faces(names, names + count);
  if (SameFaceName(wanted, kTestFaceName)) faces.emplace_back(kTestFaceName);
  // This stays 1 when no face passes the filter, so a caller can't tell an empty list from a
  // callback that returned 1.
  int result = 1;
  for (const std::u16string& face : faces) {
    const bool symbol = face == u"Symbol" || face == u"Wingdings";
    if (charSet == SYMBOL_CHARSET && !symbol) continue;
    if (!wanted.empty() && !SameFaceName(wanted, face)) continue;
    ENUMLOGFONTEXW elf;
    // Metrics are reported for this fixed height; the filter's own height plays no part.
    elf.elfLogFont.lfHeight = 16;
    elf.elfLogFont.lfWeight = FW_NORMAL;
    elf.elfLogFont.lfCharSet = symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
    elf.elfLogFont.lfOutPrecision = OUT_TT_PRECIS;
    elf.elfLogFont.lfQuality = PROOF_QUALITY;
    elf.elfLogFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    CopyFace(elf.elfLogFont.lfFaceName, face, LF_FACESIZE);
    CopyFace(elf.elfFullName, face, 64);
    CopyFace(elf.elfStyle, u"Regular", LF_FACESIZE);
    CopyFace(elf.elfScript, symbol ? u"Symbol" : u"Western", LF_FACESIZE);
    NEWTEXTMETRICEXW ntm;
    const std::shared_ptr<RealizedFont> held = RealizeFont(elf.elfLogFont);
    RealizedFont& font = *held;
    ntm.ntmTm.tm = TextMetricsOf(font);
    ntm.ntmTm.ntmSizeEM = UINT(font.Metrics().emSquare);
    ntm.ntmTm.ntmCellHeight = UINT(ntm.ntmTm.tm.tmHeight);
    ntm.ntmTm.ntmAvgWidth = UINT(ntm.ntmTm.tm.tmAveCharWidth);
    // Both pointers address the first member of the larger structures, which lets the callback
    // cast them to ENUMLOGFONTEXW and NEWTEXTMETRICEXW. Those members must stay first.
    result = callback(&elf.elfLogFont, &ntm.ntmTm.tm, TRUETYPE_FONTTYPE, data);
    if (result == 0) break;
  }
  return result;
}
