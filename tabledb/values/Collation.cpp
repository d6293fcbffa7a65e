/*
 * Translates text to sort keys and back through two 256-entry tables, both derived from the one
 * ordered list kCollationOrder. Either public conversion goes through MapInPlace, which builds the
 * tables on first use and then rewrites the caller's buffer byte by byte. The length never
 * changes, because no byte other than NUL gets the key 0.
 */
#include "tabledb/values/Collation.h"

#include <array>

namespace {

// The alphabet of the font code, letters with their tone forms in order.
// Keys run from 33 (the first byte) to 247 (the last); bytes not listed keep
// their own code as key.
constexpr std::uint8_t kCollationOrder[215] = {
    33,  34,  36,  37,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,
    55,  56,  57,  58,  59,  60,  61,  62,  63,  65,  123, 95,  130, 131, 132, 153, 155, 154, 156, 157,
    158, 159, 161, 125, 162, 163, 164, 66,  67,  68,  35,  69,  134, 133, 135, 136, 137, 165, 167, 166,
    168, 169, 170, 70,  71,  72,  73,  139, 138, 140, 141, 142, 74,  75,  76,  77,  78,  79,  144, 143,
    145, 146, 147, 171, 173, 172, 174, 175, 176, 177, 179, 178, 180, 181, 182, 80,  81,  82,  83,  84,
    85,  149, 148, 150, 151, 152, 129, 185, 184, 186, 187, 188, 86,  87,  88,  89,  94,  64,  96,  124,
    126, 90,  97,  191, 190, 192, 193, 194, 215, 217, 216, 218, 219, 220, 221, 223, 222, 224, 225, 226,
    98,  99,  100, 189, 101, 196, 195, 197, 198, 199, 227, 229, 228, 230, 231, 232, 102, 103, 104, 105,
    201, 200, 202, 203, 204, 106, 107, 108, 109, 110, 111, 206, 205, 207, 208, 209, 233, 235, 234, 236,
    237, 238, 239, 241, 240, 242, 243, 244, 112, 113, 114, 115, 116, 117, 211, 210, 212, 213, 214, 245,
    247, 246, 248, 249, 250, 118, 119, 120, 121, 252, 251, 253, 254, 255, 122};

std::array<std::uint8_t, 256> sortKeys;
std::array<std::uint8_t, 256> inverseKeys;
bool initialised = false;

void EnsureCollation() {
  if (!initialised) InitCollation();
}

char* MapInPlace(char* Text, const std::array<std::uint8_t, 256>& table) {
  EnsureCollation();
  // The cast to unsigned matters where char is signed: bytes above 127 would otherwise index
  // before the table.
  for (char* p = Text; *p != '\0'; ++p) *p = static_cast<char>(table[static_cast<std::uint8_t>(*p)]);
  return Text;
}

}  // namespace

void InitCollation() {
  // The identity must be laid down first, since the second loop overwrites only the listed bytes.
  for (int b = 0; b < 256; ++b) {
    sortKeys[b] = static_cast<std::uint8_t>(b);
    inverseKeys[b] = static_cast<std::uint8_t>(b);
  }
  for (int p = 1; p <= 215; ++p) {
    const std::uint8_t c = kCollationOrder[p - 1];
    // Place p gets key p + 32: 'A' (65) stands 30th and gets 62, 'B' (66) stands 48th and gets 80,
    // leaving 63 to 79 for the bytes listed between them.
    sortKeys[c] = static_cast<std::uint8_t>(p + 32);
    inverseKeys[p + 32] = c;
  }
  initialised = true;
}

char* StrToSortKey(char* Text) { return MapInPlace(Text, sortKeys); }

char* SortKeyToStr(char* Text) { return MapInPlace(Text, inverseKeys); }
