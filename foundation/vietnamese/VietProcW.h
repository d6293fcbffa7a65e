// Vietnamese typing and case for wide text: the code table that turns a
// letter and a digit key into a precomposed letter, and the case table of
// the wide case functions. Each module holds one of each, read from its
// resources "VCodeTab" and "VCaseTab" on first use.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"

// One entry of 36 bytes: key sequence and result, NUL-terminated.
struct TCharSetEntry {
  WCHAR Keys[9] = {};
  WCHAR Result[9] = {};
};

// The checks of the code-table readers; the one that refused a table is
// LastRefusal<TCodeTableGuard>().
enum class TCodeTableGuard {
  None,
  Open,     // the file cannot be read whole
  Header,   // fewer bytes than name, mode and key count (a case table's count)
  Keys,     // the keys and the entry count past the end
  Entries,  // the entries past the end
};

class TCharSetList final {
 public:
  // The mode values of a code table.
  static constexpr WORD kSequences = 0;
  static constexpr WORD kWords = 1;

  std::string Name;  // at most 25 characters
  WORD Mode = kSequences;
  std::string Keys;  // the trigger keys, at most 255
  std::vector<TCharSetEntry> Entries;

  void Clear();
  // Reads a code table in its stored layout; `lowBytesOnly` takes only the
  // low byte of mode, key count and entry count, as the resource reader
  // does. False when the bytes end early: the table then stays empty.
  bool Read(const BYTE* bytes, std::size_t size, bool lowBytesOnly);
};

struct TCaseEntry {
  WCHAR Lower = 0;
  WCHAR Upper = 0;
};

class TCaseList final {
 public:
  std::vector<TCaseEntry> Entries;

  void Clear() { Entries.clear(); }
  // False when the bytes end early: the table then stays empty.
  bool Read(const BYTE* bytes, std::size_t size);
};

TCharSetList& CodeTable();
TCaseList& CaseTable();

bool IsAccentKey(WORD key);
// Mode 0: the result of the sequence prev, key, one character long; mode 1:
// the whole result of `word`. `out` (9 code units or more) is empty when
// nothing matches and untouched in other modes. Returns the table's mode.
DWORD ComposeAccent(WCHAR prev, WCHAR key, const WCHAR* word, WCHAR* out);
// Replaces the code table with a table file. False when the file cannot be
// read whole; the code table is then empty.
bool LoadAccentFile(const char* fileName);
void LoadCodeTableResource();
void LoadCaseTableResource();

bool IsWLower(WCHAR c);
bool IsWUpper(WCHAR c);
WCHAR WLowCase(WCHAR c);
WCHAR WUpCase(WCHAR c);
WCHAR* StrWLower(WCHAR* text);
