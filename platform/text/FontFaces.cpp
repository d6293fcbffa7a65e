#include "platform/text/FontFaces.h"

#include <cctype>

#include "platform/base/TextEncodings.h"

namespace {

struct FaceEntry {
  std::u16string name;
  const char* family;
  FaceCodes codes;
  FaceLine line{};  // empty: the family's own line
};

// The faces the course and the editor name have every Vietnamese letter in
// their own files and are of the kind they stand for (serif for serif), so
// that a word is drawn in one face.
// Liberation matches the widths of "Arial", "Times New Roman" and "Courier
// New", TeX Gyre Pagella those of "Palatino Linotype"; DejaVu stands in
// where no metric twin is installed. "Tahoma" is a narrower "Verdana", as
// DejaVu Sans Condensed is a narrower DejaVu Sans: the dialogs laid out for
// it fit.
// TeX Gyre Pagella's Windows ascent and descent reach its stacked
// Vietnamese marks, a cell a fifth taller than Palatino Linotype's: the
// fields and lines laid out in that face would grow, so it keeps the line
// of the face it stands for; the marks above it draw as they do there.
const FaceEntry kFaces[] = {
    {u"Arial", "Liberation Sans", FaceCodes::kNone},
    {u"Times New Roman", "Liberation Serif", FaceCodes::kNone},
    {u"Courier New", "Liberation Mono", FaceCodes::kNone},
    {u"Courier", "Liberation Mono", FaceCodes::kNone},
    {u"MS Sans Serif", "Liberation Sans", FaceCodes::kNone},
    {u"MS Shell Dlg", "Liberation Sans", FaceCodes::kNone},
    {u"MS Shell Dlg 2", "Liberation Sans", FaceCodes::kNone},
    {u"Microsoft Sans Serif", "Liberation Sans", FaceCodes::kNone},
    {u"MS Serif", "Liberation Serif", FaceCodes::kNone},
    {u"Palatino Linotype", "TeX Gyre Pagella", FaceCodes::kNone, FaceLine{2100, 714, 2048}},
    {u"Tahoma", "DejaVu Sans Condensed", FaceCodes::kNone},
    {u"Verdana", "DejaVu Sans", FaceCodes::kNone},
    // The phonetic letters of the pronunciations are in DejaVu Sans.
    {u"Lucida Sans Unicode", "DejaVu Sans", FaceCodes::kNone},
    {u"MS Reference Serif", "DejaVu Serif", FaceCodes::kNone},
    {u"System", "DejaVu Sans", FaceCodes::kNone},
    {u"Fixedsys", "Liberation Mono", FaceCodes::kNone},
    {u"Terminal", "Liberation Mono", FaceCodes::kNone},
    {u"Symbol", "DejaVu Sans", FaceCodes::kSymbol},
    // Symbola holds the pictures of the two picture faces.
    {u"Wingdings", "Symbola", FaceCodes::kWingdings},
    {u"Monotype Sorts", "Symbola", FaceCodes::kDingbats},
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
    if (SameFaceName(entry.name, face))
      return FaceMapping{entry.family, entry.codes != FaceCodes::kNone, entry.codes, entry.line};
  }
  if (face.empty()) return FaceMapping{"Liberation Sans", false, FaceCodes::kNone, {}};
  std::string narrow;
  for (char16_t c : face) narrow += c < 0x80 ? char(c) : '?';
  return FaceMapping{narrow, false, FaceCodes::kNone, {}};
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

char32_t SymbolToUnicode(char32_t code) { return FaceCodeToUnicode(FaceCodes::kSymbol, code); }

char32_t AnsiToUnicode(unsigned char code) { return AnsiCharToWide(code); }
