// Field descriptors of a table and the typed access to a field's value
// inside the table's current-record buffer.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/lists/LinkList.h"
#include "platform/base/WinTypes.h"

constexpr BYTE ODF_FT_STRING = 0;
constexpr BYTE ODF_FT_CHAR = 1;
constexpr BYTE ODF_FT_BYTE = 2;
constexpr BYTE ODF_FT_WORD = 3;
constexpr BYTE ODF_FT_SMALLINT = 4;
constexpr BYTE ODF_FT_INTEGER = 5;
constexpr BYTE ODF_FT_REAL = 6;
constexpr BYTE ODF_FT_BOOLEAN = 7;
constexpr BYTE ODF_FT_DATE = 8;
constexpr BYTE ODF_FT_MEMO = 9;
constexpr BYTE ODF_FT_EXTENDED = 10;
constexpr BYTE ODF_FT_WIDESTRING = 11;

constexpr int kFieldDescSize = 18;
constexpr int kFieldNameSize = 11;

// One 18-byte descriptor as stored behind the table header.
struct TODFFieldDesc {
  char Name[kFieldNameSize] = {};  // NUL-terminated, at most 10 characters
  BYTE FieldType = 0;
  std::int32_t Offset = 0;  // inside the record; byte 0 is the deleted flag
  BYTE Width = 0;
  BYTE Decimals = 0;

  void Read(const BYTE* Bytes);
  void Write(BYTE* Bytes) const;
};

class TStructItem final : public TItemNode {
 public:
  // Reads 18 bytes from Bytes; the value lies at RecordBuffer + the offset.
  // The owner checks the offset and width against its record size first.
  TStructItem(const BYTE* Bytes, BYTE* RecordBuffer);

  TODFFieldDesc Desc;
  BYTE* Value = nullptr;

  std::string FieldName() const;

  char AsChar() const;
  char* AsString() const;
  BYTE* ValuePtr() const { return Value; }
  BYTE AsByte() const;
  WORD AsWord() const;
  std::int16_t AsSmallint() const;
  std::int32_t AsInteger() const;
  long double AsReal() const;
  bool AsBoolean() const;
  DWORD AsDate() const;
  BYTE* AsMemo() const { return Value; }
  long double AsExtended() const;

  void SetChar(char C);
  void SetString(const char* S);
  void SetByte(BYTE B);
  void SetWord(WORD W);
  void SetSmallint(std::int16_t S);
  void SetInteger(std::int32_t I);
  void SetBoolean(BYTE B);
  // False on overflow of the 6-byte real (the value stays as it was).
  bool SetReal(double R);
  void SetExtended(long double E);
};

// The fields of one table in file order; owns its items.
class TODFStructure final : public TLinkList {
 public:
  TStructItem* Item(std::int32_t Index) const { return static_cast<TStructItem*>(GetItem(Index)); }
};

constexpr int kFieldTextSize = 256;

// The display text of the current value into Dest (256 bytes; UTF-16 units
// for wide text). An unknown type leaves Dest as it was.
void FieldToText(const TStructItem& Item, char* Dest);
// The value as the formula evaluator takes it as a number (booleans -1 or 0);
// 0 for types without a number.
long double FieldToVariant(const TStructItem& Item);
bool HasMemoFields(const TODFStructure& List);
