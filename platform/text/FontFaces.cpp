#include "platform/text/FontFaces.h"

#include <cctype>

#include "platform/base/TextEncodings.h"

namespace {

struct FaceEntry {
  std::u16string name;
  const char* family;
  bool symbolCodes;
};

// Liberation matches the widths of "Arial", "Times New Roman" and "Courier
// New"; DejaVu stands in where no metric twin is installed.
const FaceEntry kFaces[] = {
    {u"Arial", "Liberation Sans", false},
    {u"Times New Roman", "Liberation Serif", false},
    {u"Courier New", "Liberation Mono", false},
    {u"Courier", "Liberation Mono", false},
    {u"MS Sans Serif", "Liberation Sans", false},
    {u"MS Shell Dlg", "Liberation Sans", false},
    {u"MS Shell Dlg 2", "Liberation Sans", false},
    {u"Microsoft Sans Serif", "Liberation Sans", false},
    {u"MS Serif", "Liberation Serif", false},
    {u"Tahoma", "DejaVu Sans", false},
    {u"Verdana", "DejaVu Sans", false},
    // The phonetic letters of the pronunciations are in DejaVu Sans.
    {u"Lucida Sans Unicode", "DejaVu Sans", false},
    {u"MS Reference Serif", "DejaVu Serif", false},
    {u"System", "DejaVu Sans", false},
    {u"Fixedsys", "DejaVu Sans Mono", false},
    {u"Terminal", "DejaVu Sans Mono", false},
    {u"Symbol", "DejaVu Sans", true},
    {u"Wingdings", "DejaVu Sans", false},
};

// Codes 0x20-0xFF of the "Symbol" font; 0 marks a code with no character.
const char16_t kSymbolTable[224] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C,
    0x2212, 0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C,
    0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B,
    0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234,
    0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB,
    0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C,
    0x007D, 0x223C, 0,
    // 0x80-0x9F: no characters
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190,
    0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026,
    0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282,
    0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0,
    0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7,
    0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC,
    0x23AD, 0,
};

char16_t Lower(char16_t c) { return c < 0x80 ? char16_t(std::tolower(int(c))) : c; }

}  // namespace

bool SameFaceName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

FaceMapping MapFaceName(const std::u16string& face) {
  for (const FaceEntry& entry : kFaces) {
    if (SameFaceName(entry.name, face)) return FaceMapping{entry.family, entry.symbolCodes};
  }
  if (face.empty()) return FaceMapping{"Liberation Sans", false};
  std::string narrow;
  for (char16_t c : face) narrow += c < 0x80 ? char(c) : '?';
  return FaceMapping{narrow, false};
}

const std::u16string* KnownFaceNames(std::size_t& count) {
  static const std::u16string* names = [] {
    static std::u16string list[std::size(kFaces)];
    for (std::size_t i = 0; i < std::size(kFaces); ++i) list[i] = kFaces[i].name;
    return list;
  }();
  count = std::size(kFaces);
  return names;
}

char32_t SymbolToUnicode(char32_t code) {
  char32_t c = code;
  if (c >= 0xF020 && c <= 0xF0FF) c -= 0xF000;
  if (c < 0x20 || c > 0xFF) return code;
  const char16_t mapped = kSymbolTable[c - 0x20];
  return mapped == 0 ? code : mapped;
}

char32_t AnsiToUnicode(unsigned char code) { return AnsiCharToWide(code); }
