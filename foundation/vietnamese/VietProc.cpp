#include "foundation/vietnamese/VietProc.h"

#include <array>
#include <new>
#include <string>

namespace {

// The byte at the position of the first `c` in `from`, taken from `to`.
BYTE Lookup(const std::string& from, const std::string& to, BYTE c, BYTE otherwise) {
  const auto at = from.find(char(c));
  return c == 0 || at == std::string::npos || at >= to.size() ? otherwise : BYTE(to[at]);
}

// A lookup between two strings, position by position.
struct ByteMap {
  std::string source;
  std::string target;

  BYTE Forward(BYTE c, BYTE otherwise) const { return Lookup(source, target, c, otherwise); }
  BYTE Backward(BYTE c, BYTE otherwise) const { return Lookup(target, source, c, otherwise); }
};

// Vowel groups of the Vietnamese font code: the base letter, then its forms
// with acute, grave, hook above, tilde and dot below.
constexpr BYTE kVowelGroups[24][6] = {
    {0x61, 0xbe, 0xbf, 0xc0, 0xc1, 0xc2},  // a
    {0xdd, 0xde, 0xdf, 0xe0, 0xe1, 0xe2},  // a circumflex
    {0xd7, 0xd8, 0xd9, 0xda, 0xdb, 0xdc},  // a breve
    {0x65, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7},  // e
    {0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8},  // e circumflex
    {0x69, 0xc8, 0xc9, 0xca, 0xcb, 0xcc},  // i
    {0x6f, 0xcd, 0xce, 0xcf, 0xd0, 0xd1},  // o
    {0xe9, 0xea, 0xeb, 0xec, 0xed, 0xee},  // o circumflex
    {0xef, 0xf0, 0xf1, 0xf2, 0xf3, 0xf4},  // o horn
    {0x75, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6},  // u
    {0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa},  // u horn
    {0x79, 0xfb, 0xfc, 0xfd, 0xfe, 0xff},  // y
    {0x41, 0x5f, 0x7b, 0x82, 0x83, 0x84},  // A
    {0x9f, 0x7d, 0xa1, 0xa2, 0xa3, 0xa4},  // A circumflex
    {0x99, 0x9a, 0x9b, 0x9c, 0x9d, 0x9e},  // A breve
    {0x45, 0x85, 0x86, 0x87, 0x88, 0x89},  // E
    {0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa},  // E circumflex
    {0x49, 0x8a, 0x8b, 0x8c, 0x8d, 0x8e},  // capital i
    {0x4f, 0x8f, 0x90, 0x91, 0x92, 0x93},  // O
    {0xab, 0xac, 0xad, 0xae, 0xaf, 0xb0},  // O circumflex
    {0xb1, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6},  // O horn
    {0x55, 0x94, 0x95, 0x96, 0x97, 0x98},  // U
    {0x81, 0xb8, 0xb9, 0xba, 0xbb, 0xbc},  // U horn
    {0x59, 0x40, 0x5e, 0x60, 0x7c, 0x7e},  // Y
};

// Lower and upper case of the Vietnamese font code, pair by pair. The
// capitals with a tone use ASCII punctuation codes.
const ByteMap kVietCase = {
    "\x61\xbe\xbf\xc0\xc1\xc2\xdd\xde\xdf\xe0\xe1\xe2\xd7\xd8\xd9\xda\xdb\xdc\x62\x63\x64\xbd\x65\xc3"
    "\xc4\xc5\xc6\xc7\xe3\xe4\xe5\xe6\xe7\xe8\x66\x67\x68\x69\xc8\xc9\xca\xcb\xcc\x6a\x6b\x6c\x6d\x6e"
    "\x6f\xcd\xce\xcf\xd0\xd1\xe9\xea\xeb\xec\xed\xee\xef\xf0\xf1\xf2\xf3\xf4\x70\x71\x72\x73\x74\x75"
    "\xd2\xd3\xd4\xd5\xd6\xf5\xf6\xf7\xf8\xf9\xfa\x76\x77\x78\x79\xfb\xfc\xfd\xfe\xff\x7a",
    "\x41\x5f\x7b\x82\x83\x84\x9f\x7d\xa1\xa2\xa3\xa4\x99\x9a\x9b\x9c\x9d\x9e\x42\x43\x44\x23\x45\x85"
    "\x86\x87\x88\x89\xa5\xa6\xa7\xa8\xa9\xaa\x46\x47\x48\x49\x8a\x8b\x8c\x8d\x8e\x4a\x4b\x4c\x4d\x4e"
    "\x4f\x8f\x90\x91\x92\x93\xab\xac\xad\xae\xaf\xb0\xb1\xb2\xb3\xb4\xb5\xb6\x50\x51\x52\x53\x54\x55"
    "\x94\x95\x96\x97\x98\x81\xb8\xb9\xba\xbb\xbc\x56\x57\x58\x59\x40\x5e\x60\x7c\x7e\x5a"};

const ByteMap kAnsiCase = {
    "abcdefghijklmnopqrstuvwxyz"
    "\xe1\xe9\xed\xf3\xfa\xfd\xe0\xe8\xec\xf2\xf9\xe4\xeb\xef\xf6\xfc\xff\xe3\xf5\xf1\xe2\xea\xee\xf4"
    "\xfb\xe7\x9a\xe5\xe6\x9c",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\xc1\xc9\xcd\xd3\xda\xdd\xc0\xc8\xcc\xd2\xd9\xc4\xcb\xcf\xd6\xdc\x9f\xc3\xd5\xd1\xc2\xca\xce\xd4"
    "\xdb\xc7\x8a\xc5\xc6\x8c"};

// Composition in Windows-1252, by digit key (0 unused; 5 composes nothing).
const std::array<ByteMap, 10> kAnsiComposition = {{
    {},
    {"aeiouyAEIOUY", "\xe1\xe9\xed\xf3\xfa\xfd\xc1\xc9\xcd\xd3\xda\xdd"},  // acute
    {"aeiouAEIOU", "\xe0\xe8\xec\xf2\xf9\xc0\xc8\xcc\xd2\xd9"},            // grave
    {"aeiouyAEIOUY", "\xe4\xeb\xef\xf6\xfc\xff\xc4\xcb\xcf\xd6\xdc\x9f"},  // diaeresis
    {"aonAON", "\xe3\xf5\xf1\xc3\xd5\xd1"},                                // tilde
    {},
    {"aeiouAEIOU", "\xe2\xea\xee\xf4\xfb\xc2\xca\xce\xd4\xdb"},  // circumflex
    {"cCsS", "\xe7\xc7\x9a\x8a"},                                // cedilla, caron
    {"aeoAEO", "\xe5\xe6\x9c\xc5\xc6\x8c"},                      // ring, ligatures
    {"D", "\xd0"},                                               // eth
}};

struct UnicodeEntry {
  BYTE code;
  WCHAR value;
};

constexpr UnicodeEntry kUnicode[] = {
    {0x5f, 0x00c1}, {0x7b, 0x00c0}, {0x82, 0x1ea2}, {0x83, 0x00c3}, {0x84, 0x1ea0}, {0x9f, 0x00c2},
    {0x7d, 0x1ea4}, {0xa1, 0x1ea6}, {0xa2, 0x1ea8}, {0xa3, 0x1eaa}, {0xa4, 0x1eac}, {0x99, 0x0102},
    {0x9a, 0x1eae}, {0x9b, 0x1eb0}, {0x9c, 0x1eb2}, {0x9d, 0x1eb4}, {0x9e, 0x1eb6}, {0x85, 0x00c9},
    {0x86, 0x00c8}, {0x87, 0x1eba}, {0x88, 0x1ebc}, {0x89, 0x1eb8}, {0xa5, 0x00ca}, {0xa6, 0x1ebe},
    {0xa7, 0x1ec0}, {0xa8, 0x1ec2}, {0xa9, 0x1ec4}, {0xaa, 0x1ec6}, {0x8a, 0x00cd}, {0x8b, 0x00cc},
    {0x8c, 0x1ec8}, {0x8d, 0x0128}, {0x8e, 0x1eca}, {0x8f, 0x00d3}, {0x90, 0x00d2}, {0x91, 0x1ece},
    {0x92, 0x00d5}, {0x93, 0x1ecc}, {0xab, 0x00d4}, {0xac, 0x1ed0}, {0xad, 0x1ed2}, {0xae, 0x1ed4},
    {0xaf, 0x1ed6}, {0xb0, 0x1ed8}, {0xb1, 0x01a0}, {0xb2, 0x1eda}, {0xb3, 0x1edc}, {0xb4, 0x1ede},
    {0xb5, 0x1ee0}, {0xb6, 0x1ee2}, {0x94, 0x00da}, {0x95, 0x00d9}, {0x96, 0x1ee6}, {0x97, 0x0168},
    {0x98, 0x1ee4}, {0x81, 0x01af}, {0xb8, 0x1ee8}, {0xb9, 0x1eea}, {0xba, 0x1eec}, {0xbb, 0x1eee},
    {0xbc, 0x1ef0}, {0x40, 0x00dd}, {0x5e, 0x1ef2}, {0x60, 0x1ef6}, {0x7c, 0x1ef8}, {0x7e, 0x1ef4},
    {0x23, 0x0110}, {0xbe, 0x00e1}, {0xbf, 0x00e0}, {0xc0, 0x1ea3}, {0xc1, 0x00e3}, {0xc2, 0x1ea1},
    {0xdd, 0x00e2}, {0xde, 0x1ea5}, {0xdf, 0x1ea7}, {0xe0, 0x1ea9}, {0xe1, 0x1eab}, {0xe2, 0x1ead},
    {0xd7, 0x0103}, {0xd8, 0x1eaf}, {0xd9, 0x1eb1}, {0xda, 0x1eb3}, {0xdb, 0x1eb5}, {0xdc, 0x1eb7},
    {0xc3, 0x00e9}, {0xc4, 0x00e8}, {0xc5, 0x1ebb}, {0xc6, 0x1ebd}, {0xc7, 0x1eb9}, {0xe3, 0x00ea},
    {0xe4, 0x1ebf}, {0xe5, 0x1ec1}, {0xe6, 0x1ec3}, {0xe7, 0x1ec5}, {0xe8, 0x1ec7}, {0xc8, 0x00ed},
    {0xc9, 0x00ec}, {0xca, 0x1ec9}, {0xcb, 0x0129}, {0xcc, 0x1ecb}, {0xcd, 0x00f3}, {0xce, 0x00f2},
    {0xcf, 0x1ecf}, {0xd0, 0x00f5}, {0xd1, 0x1ecd}, {0xe9, 0x00f4}, {0xea, 0x1ed1}, {0xeb, 0x1ed3},
    {0xec, 0x1ed5}, {0xed, 0x1ed7}, {0xee, 0x1ed9}, {0xef, 0x01a1}, {0xf0, 0x1edb}, {0xf1, 0x1edd},
    {0xf2, 0x1edf}, {0xf3, 0x1ee1}, {0xf4, 0x1ee3}, {0xd2, 0x00fa}, {0xd3, 0x00f9}, {0xd4, 0x1ee7},
    {0xd5, 0x0169}, {0xd6, 0x1ee5}, {0xf5, 0x01b0}, {0xf6, 0x1ee9}, {0xf7, 0x1eeb}, {0xf8, 0x1eed},
    {0xf9, 0x1eef}, {0xfa, 0x1ef1}, {0xfb, 0x00fd}, {0xfc, 0x1ef3}, {0xfd, 0x1ef7}, {0xfe, 0x1ef9},
    {0xff, 0x1ef5}, {0xbd, 0x0111},
};

// Digits 1 to 5 put their tone on any form of a vowel: the source is every
// member of every group, the target that group's member in column `tone`.
ByteMap ToneComposition(int tone) {
  ByteMap map;
  for (const auto& group : kVowelGroups) {
    for (BYTE member : group) {
      map.source += char(member);
      map.target += char(group[tone]);
    }
  }
  return map;
}

// The composition tables of the Vietnamese font code, by digit key; the
// process's one copy, which SetVietCharOfNumber may replace.
std::array<ByteMap, 10> MakeVietComposition() {
  std::array<ByteMap, 10> tables;
  for (int tone = 1; tone <= 5; ++tone) tables[tone] = ToneComposition(tone);
  tables[6] = {"\x61\x65\x6f\x41\x45\x4f", "\xdd\xe3\xe9\x9f\xa5\xab"};  // circumflex
  tables[7] = {"\x6f\x75\x4f\x55", "\xef\xf5\xb1\x81"};                  // horn
  tables[8] = {"\x61\x41", "\xd7\x99"};                                  // breve
  tables[9] = {"\x64\x44", "\xbd\x23"};                                  // d with stroke
  return tables;
}

std::array<ByteMap, 10> gVietComposition = MakeVietComposition();

BYTE Compose(const std::array<ByteMap, 10>& tables, BYTE index, BYTE c) {
  return index < tables.size() ? tables[index].Forward(c, 0) : 0;
}

// A case map laid out by byte, each way: the case functions convert texts
// byte by byte, and a search of the pairs for each cost more than the rest
// of a script's UPPER.
using ByteTable = std::array<BYTE, 256>;
struct CaseTable {
  ByteTable forward;
  ByteTable backward;

  explicit CaseTable(const ByteMap& map) {
    for (int c = 0; c < 256; ++c) {
      forward[c] = map.Forward(BYTE(c), BYTE(c));
      backward[c] = map.Backward(BYTE(c), BYTE(c));
    }
  }
};

const CaseTable& VietCase() {
  static const CaseTable table(kVietCase);
  return table;
}

const CaseTable& AnsiCase() {
  static const CaseTable table(kAnsiCase);
  return table;
}

char* ConvertString(char* text, const ByteTable& table) {
  if (text == nullptr) return nullptr;
  for (char* p = text; *p != 0; ++p) *p = char(table[BYTE(*p)]);
  return text;
}

}  // namespace

BYTE VUpcase(BYTE c) { return VietCase().forward[c]; }
BYTE VLowcase(BYTE c) { return VietCase().backward[c]; }
BYTE IUpCase(BYTE c) { return AnsiCase().forward[c]; }
BYTE ILowCase(BYTE c) { return AnsiCase().backward[c]; }

char* StrVUpper(char* text) { return ConvertString(text, VietCase().forward); }
char* StrVLower(char* text) { return ConvertString(text, VietCase().backward); }
char* StrIUpper(char* text) { return ConvertString(text, AnsiCase().forward); }
char* StrILower(char* text) { return ConvertString(text, AnsiCase().backward); }

BYTE VChar(BYTE index, BYTE c) { return Compose(gVietComposition, index, c); }
BYTE IntChar(BYTE index, BYTE c) { return Compose(kAnsiComposition, index, c); }

WCHAR VietUnicode(BYTE c) {
  for (const UnicodeEntry& entry : kUnicode) {
    if (entry.code == c) return entry.value;
  }
  return c;
}

void SetVietCharOfNumber(DWORD index, const char* source, const char* target) {
  if (index < 1 || index > 9 || source == nullptr || target == nullptr) return;
  try {
    gVietComposition[index] = {source, target};
  } catch (const std::bad_alloc&) {
  }
}
