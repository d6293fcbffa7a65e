// The 8-bit codes of the symbol-coded faces as Unicode characters, one table
// a face: what draws them and what the character map shows for them.
#pragma once

enum class FaceCodes { kNone, kSymbol, kWingdings, kDingbats };

// The character a code of the face stands for (a byte, or the same in
// U+F020-U+F0FF); codes the face has no character for, and every code of a
// text face, come back unchanged.
char32_t FaceCodeToUnicode(FaceCodes codes, char32_t code);

// Whether the face has a character at the code; a text face has them all.
bool FaceHasCode(FaceCodes codes, char32_t code);
