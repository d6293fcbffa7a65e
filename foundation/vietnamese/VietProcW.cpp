/*
 * Composes accented letters and converts case in UTF-16 text from two tables, each kept as one
 * list and searched from the front. A list is filled on first use from a resource carried by this
 * module. The code table can later be replaced from a file or read again from its resource, and
 * lookups after that see the new contents because they all go through CodeTable(). Both sources
 * pass through the same reader, which checks the size of each part before taking it.
 */
#include "foundation/vietnamese/VietProcW.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/vietnamese/VietCodeTables.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/base/ByteOrder.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileBytes.h"
#include "platform/files/Streams.h"
#include "platform/modules/Modules.h"
#include "platform/modules/Resources.h"

// Every module that links this unit carries the built-in tables.
MODULE_RESOURCE(kCodeTableResource, u"KRDATA", u"VCodeTab", kVietCodeTable.data(), kCodeTableSize);
MODULE_RESOURCE(kCaseTableResource, u"KRDATA", u"VCaseTab", kVietCaseTable.data(), kCaseTableSize);

namespace {

constexpr std::size_t kNameSize = 26;
constexpr std::size_t kMaxKeys = 255;
// Two fields, keys and result, of kUnits units at 2 bytes each: 2 * 9 * 2 = 36.
constexpr std::size_t kEntrySize = 36;
constexpr std::size_t kUnits = 9;
// Larger than any table a 16-bit entry count can describe.
constexpr std::int64_t kMaxTableFile = 30 + 0xFFFF + 2 + kEntrySize * 0xFFFF;

using ECodeTableFormat = EReadRefusal<TCodeTableGuard>;

// A cut past the checks that name their part is a cut in the entries.
class TTableCursor final : public TByteCursor<ECodeTableFormat, TCodeTableGuard::Entries> {
 public:
  using TByteCursor::TByteCursor;
  // Both bytes are consumed either way. With lowByteOnly a count of 160 (0x00A0) is unchanged, but
  // 256 would read as 0, so a table read this way holds at most 255 entries.
  WORD Word(bool lowByteOnly) {
    const WORD value = U16();
    return lowByteOnly ? WORD(value & 0xFF) : value;
  }
};

std::string TextField(const BYTE* bytes, std::size_t size) {
  const BYTE* end = std::find(bytes, bytes + size, BYTE(0));
  return std::string(reinterpret_cast<const char*>(bytes), std::size_t(end - bytes));
}

// Bytes after the field's first NUL are ignored; a field without one ends
// at its last unit.
void UnitsField(const BYTE* bytes, WCHAR (&units)[kUnits]) {
  bool ended = false;
  for (std::size_t i = 0; i < kUnits; ++i) {
    const WCHAR unit = ended ? 0 : le::Get16(bytes + 2 * i);
    ended = ended || unit == 0;
    units[i] = unit;
  }
  // Forces a terminator, since the compare functions and callers treat the field as a string; at
  // most 8 units carry text.
  units[kUnits - 1] = 0;
}

// The first match wins when keys repeat. The pointer returned leads into `entries` and is valid
// only until that list is changed.
const WCHAR* Find(const std::vector<TCharSetEntry>& entries, decltype(UlstrcmpW) compare, const WCHAR* keys) {
  for (const TCharSetEntry& entry : entries) {
    if (compare(entry.Keys, keys) == 0) return entry.Result;
  }
  return nullptr;
}

struct Bytes {
  const BYTE* data = nullptr;
  std::size_t size = 0;
};

// One of this module's "KRDATA" resources; no bytes when it is missing.
Bytes TableResource(const WCHAR* name) {
  const HMODULE module = ThisModule();
  const HRSRC resource = FindResourceW(module, name, u"KRDATA");
  const void* data = LockResource(LoadResource(module, resource));
  if (data == nullptr) return {};
  return {static_cast<const BYTE*>(data), SizeofResource(module, resource)};
}

void ReadCodeTable(TCharSetList& table) {
  const Bytes bytes = TableResource(u"VCodeTab");
  table.Read(bytes.data, bytes.size, true);
}

void ReadCaseTable(TCaseList& table) {
  const Bytes bytes = TableResource(u"VCaseTab");
  table.Read(bytes.data, bytes.size);
}

}  // namespace

void TCharSetList::Clear() {
  Name.clear();
  Mode = kSequences;
  Keys.clear();
  Entries.clear();
}

bool TCharSetList::Read(const BYTE* bytes, std::size_t size, bool lowBytesOnly) {
  TRefusal<TCodeTableGuard>::Clear();
  Clear();
  return RefusedAsFalse<TCodeTableGuard>([&] {
    TTableCursor in(bytes, size);
    in.Need(kNameSize + 4, TCodeTableGuard::Header);
    const std::string name = TextField(in.Bytes(kNameSize), kNameSize);
    const WORD mode = in.Word(lowBytesOnly);
    const WORD keyCount = in.Word(lowBytesOnly);
    // The extra 2 bytes are the entry count that follows the keys.
    in.Need(keyCount + 2, TCodeTableGuard::Keys);
    // All keyCount bytes are consumed so that the entry count is read from the right place, though
    // at most 255 are kept. The built-in table stores 10 bytes, which become nine keys and a NUL.
    const std::string keys = TextField(in.Bytes(keyCount), std::min<std::size_t>(keyCount, kMaxKeys));
    const WORD count = in.Word(lowBytesOnly);
    in.Need(kEntrySize * count, TCodeTableGuard::Entries);
    std::vector<TCharSetEntry> entries(count);
    for (TCharSetEntry& entry : entries) {
      UnitsField(in.Bytes(2 * kUnits), entry.Keys);
      UnitsField(in.Bytes(2 * kUnits), entry.Result);
    }
    // The members are set only after the whole table has been read into locals, so a read that
    // stops early leaves the list empty, not half filled.
    Name = name;
    Mode = mode;
    Keys = keys;
    Entries = std::move(entries);
    return true;
  });
}

bool TCaseList::Read(const BYTE* bytes, std::size_t size) {
  Clear();
  return RefusedAsFalse<TCodeTableGuard>([&] {
    TTableCursor in(bytes, size);
    in.Need(2, TCodeTableGuard::Header);
    // Only the count is cut to its low byte; the letters below need both, as in 0x1EA1.
    const WORD count = in.Word(true);
    in.Need(4 * std::size_t(count), TCodeTableGuard::Entries);
    Entries.resize(count);
    for (TCaseEntry& entry : Entries) {
      entry.Lower = in.Word(false);
      entry.Upper = in.Word(false);
    }
    return true;
  });
}

TCharSetList& CodeTable() {
  static TCharSetList table = [] {
    TCharSetList list;
    ReadCodeTable(list);
    return list;
  }();
  return table;
}

TCaseList& CaseTable() {
  // The code table comes first, as when the unit starts.
  static TCaseList table = [] {
    CodeTable();
    TCaseList list;
    ReadCaseTable(list);
    return list;
  }();
  return table;
}

// Refills the same list that LoadAccentFile writes to, so this brings the built-in table back
// after a file.
void LoadCodeTableResource() { ReadCodeTable(CodeTable()); }
void LoadCaseTableResource() { ReadCaseTable(CaseTable()); }

bool IsAccentKey(WORD key) {
  // Clamping keeps a wide character from passing as a digit: 0x1E31 cut to a byte would be 0x31,
  // the digit 1, but here it becomes 0xFF.
  const char c = char(std::min<WORD>(key, 255));
  return c != 0 && CodeTable().Keys.find(c) != std::string::npos;
}

DWORD ComposeAccent(WCHAR prev, WCHAR key, const WCHAR* word, WCHAR* out) {
  const TCharSetList& table = CodeTable();
  // A null `out` only asks for the mode.
  if (out == nullptr) return table.Mode;
  if (table.Mode == TCharSetList::kSequences) {
    // With the built-in table, 'a' and '1' form the key "a1" and give U+00E1; a pair without an
    // entry gives an empty string.
    const WCHAR sequence[] = {prev, key, 0};
    const WCHAR* result = Find(table.Entries, UlstrcmpW, sequence);
    out[0] = result == nullptr ? 0 : result[0];
    out[1] = 0;
  } else if (table.Mode == TCharSetList::kWords) {
    const WCHAR* result = word == nullptr ? nullptr : Find(table.Entries, UlstrcmpiW, word);
    // A match copies all 9 units, so `out` must have room for kUnits in this mode, against 2 for
    // sequences.
    std::copy_n(result == nullptr ? u"" : result, result == nullptr ? 1 : kUnits, out);
  }
  return table.Mode;
}

bool LoadAccentFile(const char* fileName) {
  TCharSetList& table = CodeTable();
  // The old table goes before the file is opened, so after a failed load no key counts as an
  // accent key and nothing composes.
  table.Clear();
  if (fileName == nullptr) return Refuse(TCodeTableGuard::Open);
  const std::optional<std::vector<BYTE>> bytes = ReadFileBytes(fileName, kMaxTableFile);
  if (!bytes) return Refuse(TCodeTableGuard::Open);
  return table.Read(bytes->data(), bytes->size(), false);
}

bool IsWLower(WCHAR c) {
  const auto& pairs = CaseTable().Entries;
  // A character in no pair, such as a digit, is neither lower nor upper.
  return std::any_of(pairs.begin(), pairs.end(), [c](const TCaseEntry& e) { return e.Lower == c; });
}

bool IsWUpper(WCHAR c) {
  const auto& pairs = CaseTable().Entries;
  return std::any_of(pairs.begin(), pairs.end(), [c](const TCaseEntry& e) { return e.Upper == c; });
}

WCHAR WLowCase(WCHAR c) {
  for (const TCaseEntry& e : CaseTable().Entries) {
    // U+0110 gives U+0111; a character without a pair comes back as it is.
    if (e.Upper == c) return e.Lower;
  }
  return c;
}

WCHAR WUpCase(WCHAR c) {
  for (const TCaseEntry& e : CaseTable().Entries) {
    if (e.Lower == c) return e.Upper;
  }
  return c;
}

WCHAR* StrWLower(WCHAR* text) {
  if (text == nullptr) return nullptr;
  // Each unit is replaced by exactly one unit, so the length never changes and the text can be
  // converted in place.
  for (WCHAR* p = text; *p != 0; ++p) *p = WLowCase(*p);
  return text;
}
