/*
 * Decodes field descriptors and gives typed access to field values where they lie in a record
 * buffer. A TStructItem copies its descriptor but only points at its value, so setters change the
 * record itself and the buffer must outlive the item. FieldToText and FieldToVariant choose the
 * accessor by the descriptor's FieldType. Text goes into a buffer of the caller's, which must hold
 * kFieldTextSize bytes.
 */
#include "tabledb/files/StructItem.h"

#include <algorithm>
#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/base/RealFormats.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/values/OdfDates.h"
#include "tabledb/values/OdfStrings.h"

// Takes 18 bytes: the name, the type at 11, a little-endian offset at 12 to 15, the width at 16
// and the decimals at 17. Write must keep the same places, or descriptors would not survive a
// round trip.
void TODFFieldDesc::Read(const BYTE* Bytes) {
  std::memcpy(Name, Bytes, kFieldNameSize);
  Name[kFieldNameSize - 1] = '\0';
  FieldType = Bytes[11];
  Offset = le::GetI32(Bytes + 12);
  Width = Bytes[16];
  Decimals = Bytes[17];
}

void TODFFieldDesc::Write(BYTE* Bytes) const {
  std::memcpy(Bytes, Name, kFieldNameSize);
  Bytes[11] = FieldType;
  le::Put32(Bytes + 12, static_cast<std::uint32_t>(Offset));
  Bytes[16] = Width;
  Bytes[17] = Decimals;
}

TStructItem::TStructItem(const BYTE* Bytes, BYTE* RecordBuffer) {
  Desc.Read(Bytes);
  Value = RecordBuffer + Desc.Offset;
}

std::string TStructItem::FieldName() const {
  return std::string(Desc.Name, strnlen(Desc.Name, kFieldNameSize));
}

char TStructItem::AsChar() const { return static_cast<char>(Value[0]); }
char* TStructItem::AsString() const { return reinterpret_cast<char*>(Value); }
BYTE TStructItem::AsByte() const { return Value[0]; }
WORD TStructItem::AsWord() const { return le::Get16(Value); }
std::int16_t TStructItem::AsSmallint() const { return le::GetI16(Value); }
std::int32_t TStructItem::AsInteger() const { return le::GetI32(Value); }
long double TStructItem::AsReal() const { return Real48ToExtended(Value); }
bool TStructItem::AsBoolean() const { return Value[0] != 0; }
DWORD TStructItem::AsDate() const { return le::Get32(Value); }
long double TStructItem::AsExtended() const { return Extended80ToExtended(Value); }

void TStructItem::SetChar(char C) { Value[0] = static_cast<BYTE>(C); }

void TStructItem::SetString(const char* S) {
  // A zero width has no room even for the NUL, and Width - 1u would wrap to a huge limit.
  if (Desc.Width == 0) return;
  // One byte is kept for the NUL: with Width 5, "Berlin" is stored as "Berl". Bytes behind the NUL
  // keep their old contents.
  const std::size_t length = strnlen(S, Desc.Width - 1u);
  std::memcpy(Value, S, length);
  Value[length] = 0;
}

void TStructItem::SetByte(BYTE B) { Value[0] = B; }
void TStructItem::SetWord(WORD W) { le::Put16(Value, W); }
void TStructItem::SetSmallint(std::int16_t S) { le::Put16(Value, static_cast<WORD>(S)); }
void TStructItem::SetInteger(std::int32_t I) { le::Put32(Value, static_cast<DWORD>(I)); }
void TStructItem::SetBoolean(BYTE B) { Value[0] = B; }
bool TStructItem::SetReal(double R) { return DoubleToReal48(R, Value); }
void TStructItem::SetExtended(long double E) { ExtendedToExtended80(E, Value); }

namespace {

// Longer text is cut so that the NUL still fits in Dest.
void CopyText(const std::string& text, char* Dest) {
  const std::size_t length = std::min<std::size_t>(text.size(), kFieldTextSize - 1);
  std::memcpy(Dest, text.data(), length);
  Dest[length] = '\0';
}

// A string field's text up to its NUL, inside the field's width: byte by
// byte, as the text is short and searches read it for every probe.
void CopyStringText(const TStructItem& Item, char* Dest) {
  const char* text = Item.AsString();
  // A stored text may fill its whole width without a NUL, so the width has to end the loop as
  // well.
  const int limit = std::min<int>(Item.Desc.Width, kFieldTextSize - 1);
  int length = 0;
  for (; length < limit && text[length] != '\0'; ++length) Dest[length] = text[length];
  Dest[length] = '\0';
}

// Wide text is copied unit by unit up to its NUL, inside the field's width.
void CopyWideText(const TStructItem& Item, char* Dest) {
  // Width counts bytes, and the last unit is kept for the two-byte NUL. Width 10 makes 5 units, of
  // which at most 4 are copied; width 0 copies none and still writes the NUL.
  const int maxUnits = std::min<int>(Item.Desc.Width, kFieldTextSize) / 2;
  int unit = 0;
  for (; unit < maxUnits - 1; ++unit) {
    const BYTE lo = Item.Value[2 * unit];
    const BYTE hi = Item.Value[2 * unit + 1];
    // Only two zero bytes end the text, as one alone belongs to ordinary units: "A" is stored as
    // 65, 0.
    if (lo == 0 && hi == 0) break;
    Dest[2 * unit] = static_cast<char>(lo);
    Dest[2 * unit + 1] = static_cast<char>(hi);
  }
  Dest[2 * unit] = '\0';
  Dest[2 * unit + 1] = '\0';
}

}  // namespace

void FieldToText(const TStructItem& Item, char* Dest) {
  switch (Item.Desc.FieldType) {
    case ODF_FT_STRING:
      CopyStringText(Item, Dest);
      break;
    case ODF_FT_CHAR:
      CopyText(std::string(1, Item.AsChar()), Dest);
      break;
    case ODF_FT_BYTE:
      CopyText(std::to_string(Item.AsByte()), Dest);
      break;
    case ODF_FT_WORD:
      CopyText(std::to_string(Item.AsWord()), Dest);
      break;
    case ODF_FT_SMALLINT:
      CopyText(std::to_string(Item.AsSmallint()), Dest);
      break;
    case ODF_FT_INTEGER:
      CopyText(std::to_string(Item.AsInteger()), Dest);
      break;
    case ODF_FT_REAL:
      CopyText(OdfFixedPoint(Item.AsReal(), Item.Desc.Decimals), Dest);
      break;
    case ODF_FT_BOOLEAN:
      CopyText(Item.AsBoolean() ? "True" : "False", Dest);
      break;
    case ODF_FT_DATE:
      CopyText(OdfDateToStr(Item.AsDate()), Dest);
      break;
    case ODF_FT_MEMO:
      CopyText(MemoDisplayText(TODFMemoRef::Read(Item.AsMemo())), Dest);
      break;
    case ODF_FT_EXTENDED:
      CopyText(OdfFixedPoint(Item.AsExtended(), Item.Desc.Decimals), Dest);
      break;
    case ODF_FT_WIDESTRING:
      CopyWideText(Item, Dest);
      break;
    // Dest is left untouched for an unknown type, without even a NUL, so a caller that may meet
    // one must fill Dest beforehand.
    default:
      break;
  }
}

long double FieldToVariant(const TStructItem& Item) {
  switch (Item.Desc.FieldType) {
    case ODF_FT_CHAR:
    case ODF_FT_BYTE:
      return Item.AsByte();
    case ODF_FT_WORD:
      return Item.AsWord();
    case ODF_FT_SMALLINT:
      return Item.AsSmallint();
    case ODF_FT_INTEGER:
      return Item.AsInteger();
    case ODF_FT_REAL:
      return Item.AsReal();
    case ODF_FT_EXTENDED:
      return Item.AsExtended();
    case ODF_FT_BOOLEAN:
      // True becomes -1, as in a COM Variant, so comparing the result with 1 fails.
      return Item.AsBoolean() ? -1 : 0;
    // Text, date and memo fields also give 0, which the caller cannot tell from a stored zero
    // without looking at FieldType.
    default:
      return 0;
  }
}

bool HasMemoFields(const TODFStructure& List) {
  for (TItemNode* node = List.First; node != nullptr; node = node->Next) {
    // The cast is unchecked, so the list may hold only TStructItem nodes.
    if (static_cast<TStructItem*>(node)->Desc.FieldType == ODF_FT_MEMO) return true;
  }
  return false;
}
