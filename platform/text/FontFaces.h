// Which installed family draws a face name, and how the 8-bit codes of the
// symbol-coded faces read as Unicode.
#pragma once

#include <string>

#include "platform/text/FaceCodeTables.h"

// The face of fixed metrics the layer itself draws, for layout tests.
inline constexpr char16_t kTestFaceName[] = u"VX Test Fixed";

// The line of a face as its own font reports it (its Windows ascent and
// descent over its em), where the family standing in for it draws taller.
struct FaceLine {
  int ascent = 0;
  int descent = 0;
  int unitsPerEm = 0;  // 0: the family's own line
};

struct FaceMapping {
  std::string family;  // a fontconfig family name
  bool symbolCodes;    // 8-bit codes go through a code table
  FaceCodes codes;     // which one
  FaceLine line;       // the line the face's layouts were made for
};

// The family for a face name (case-insensitive); names not in the table go
// to fontconfig as they are, an empty name to the default sans-serif face.
FaceMapping MapFaceName(const std::u16string& face);

// Face names compare without regard to ASCII letter case.
bool SameFaceName(const std::u16string& a, const std::u16string& b);

// The face names the table knows, in table order.
const std::u16string* KnownFaceNames(std::size_t& count);

// A "Symbol" font code (0x20-0xFF, or the same in U+F020-U+F0FF) as
// Unicode; other values come back unchanged.
char32_t SymbolToUnicode(char32_t code);

// An 8-bit code of a text font (Windows-1252): 0x80-0x9F hold the
// typographic characters of that code page, the rest are their own code
// points. Vietnamese 8-bit text is converted by its callers, not here.
char32_t AnsiToUnicode(unsigned char code);
