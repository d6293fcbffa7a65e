#include "foundation/vietnamese/VietCodeTables.h"

namespace {

// A vowel and the same vowel with acute, grave, hook above, tilde and dot
// below: the letters that the digits 1 to 5 compose.
struct ToneRow {
  WCHAR base;
  WCHAR toned[5];
};

constexpr ToneRow kToneRows[] = {
    {u'a', {0x00e1, 0x00e0, 0x1ea3, 0x00e3, 0x1ea1}},
    {0x0103, {0x1eaf, 0x1eb1, 0x1eb3, 0x1eb5, 0x1eb7}},  // a breve
    {0x00e2, {0x1ea5, 0x1ea7, 0x1ea9, 0x1eab, 0x1ead}},  // a circumflex
    {u'e', {0x00e9, 0x00e8, 0x1ebb, 0x1ebd, 0x1eb9}},
    {0x00ea, {0x1ebf, 0x1ec1, 0x1ec3, 0x1ec5, 0x1ec7}},  // e circumflex
    {u'i', {0x00ed, 0x00ec, 0x1ec9, 0x0129, 0x1ecb}},
    {u'o', {0x00f3, 0x00f2, 0x1ecf, 0x00f5, 0x1ecd}},
    {0x00f4, {0x1ed1, 0x1ed3, 0x1ed5, 0x1ed7, 0x1ed9}},  // o circumflex
    {0x01a1, {0x1edb, 0x1edd, 0x1edf, 0x1ee1, 0x1ee3}},  // o horn
    {u'u', {0x00fa, 0x00f9, 0x1ee7, 0x0169, 0x1ee5}},
    {0x01b0, {0x1ee9, 0x1eeb, 0x1eed, 0x1eef, 0x1ef1}},  // u horn
    {u'y', {0x00fd, 0x1ef3, 0x1ef7, 0x1ef9, 0x1ef5}},
};

struct Composition {
  WCHAR letter;
  WCHAR digit;
  WCHAR result;
};

// The other Vietnamese marks: circumflex, breve, horn and the stroked d.
constexpr Composition kMarks[] = {
    {u'a', u'6', 0x00e2}, {u'e', u'6', 0x00ea}, {u'o', u'6', 0x00f4}, {u'a', u'8', 0x0103},
    {u'o', u'7', 0x01a1}, {u'u', u'7', 0x01b0}, {u'd', u'9', 0x0111},
};

// Letters of other languages typed the same way, after the Vietnamese
// ones: a table file or a host may rely on the whole set.
constexpr Composition kFurther[] = {
    {u'a', u'9', 0x00e4}, {u'e', u'9', 0x00eb}, {u'i', u'9', 0x00ef}, {u'o', u'9', 0x00f6},
    {u'u', u'9', 0x00fc}, {u'y', u'9', 0x00ff}, {u'a', u'7', 0x00e5}, {u'i', u'6', 0x00ee},
    {u'u', u'6', 0x00fb}, {u'c', u'7', 0x00e7}, {u'n', u'4', 0x00f1}, {u'o', u'8', 0x0153},
    {u'e', u'8', 0x00e6},
};

// The capital of each lower-case letter these tables hold.
constexpr WCHAR Capital(WCHAR c) {
  if (c == 0x00ff) return 0x0178;
  if (c == 0x0153) return 0x0152;
  if ((c >= u'a' && c <= u'z') || (c >= 0x00e0 && c <= 0x00fe)) return c - 0x20;
  return c - 1;  // Latin Extended and Vietnamese pairs: capital first
}

constexpr WCHAR Cased(WCHAR c, bool capitals) { return capitals ? Capital(c) : c; }

template <std::size_t N>
class TableWriter final {
 public:
  constexpr void Byte(BYTE value) { bytes_[at_++] = value; }
  constexpr void Word(WORD value) {
    Byte(BYTE(value));
    Byte(BYTE(value >> 8));
  }
  constexpr void Text(const char* text, std::size_t field) {
    for (std::size_t i = 0; i < field; ++i) Byte(*text != 0 ? BYTE(*text++) : 0);
  }
  // A field of 9 UTF-16 code units, NUL-padded.
  constexpr void Units(WCHAR first, WCHAR second) {
    Word(first);
    Word(second);
    for (int i = 2; i < 9; ++i) Word(0);
  }
  constexpr void Entry(WCHAR letter, WCHAR digit, WCHAR result) {
    Units(letter, digit);
    Units(result, 0);
  }
  constexpr std::array<BYTE, N> Bytes() const { return bytes_; }

 private:
  std::array<BYTE, N> bytes_{};
  std::size_t at_ = 0;
};

template <std::size_t N>
constexpr void WriteVietnamese(TableWriter<N>& out, bool capitals) {
  for (const ToneRow& row : kToneRows) {
    for (int tone = 0; tone < 5; ++tone)
      out.Entry(Cased(row.base, capitals), WCHAR(u'1' + tone), Cased(row.toned[tone], capitals));
  }
  for (const Composition& mark : kMarks)
    out.Entry(Cased(mark.letter, capitals), mark.digit, Cased(mark.result, capitals));
}

template <std::size_t N>
constexpr void WriteFurther(TableWriter<N>& out, bool capitals) {
  for (const Composition& c : kFurther)
    out.Entry(Cased(c.letter, capitals), c.digit, Cased(c.result, capitals));
}

constexpr std::array<BYTE, kCodeTableSize> MakeCodeTable() {
  TableWriter<kCodeTableSize> out;
  out.Text("Vietnamese chars", 26);
  out.Word(0);  // mode: key sequences
  out.Word(10);
  out.Text("123456789", 10);
  out.Word(kCodeTableEntries);
  WriteVietnamese(out, false);
  WriteVietnamese(out, true);
  WriteFurther(out, false);
  WriteFurther(out, true);
  return out.Bytes();
}

constexpr std::array<BYTE, kCaseTableSize> MakeCaseTable() {
  TableWriter<kCaseTableSize> out;
  out.Word(kCaseTablePairs);
  const auto pair = [&out](WCHAR lower) {
    out.Word(lower);
    out.Word(Capital(lower));
  };
  for (WCHAR c = u'a'; c <= u'z'; ++c) pair(c);
  for (const ToneRow& row : kToneRows) {
    for (WCHAR toned : row.toned) pair(toned);
  }
  for (const Composition& mark : kMarks) pair(mark.result);
  for (const Composition& c : kFurther) pair(c.result);
  return out.Bytes();
}

}  // namespace

constexpr std::array<BYTE, kCodeTableSize> kVietCodeTable = MakeCodeTable();
constexpr std::array<BYTE, kCaseTableSize> kVietCaseTable = MakeCaseTable();
