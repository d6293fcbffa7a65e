// The memo file beside a table: chains of blocks holding values that do not
// fit a fixed-size record.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"

class TStream;
class TODFFile;

constexpr BYTE ODF_MEMO_NONE = 0;
constexpr BYTE ODF_MEMO_TEXT = 1;
constexpr BYTE ODF_MEMO_FORMATTED = 2;
constexpr BYTE ODF_MEMO_BITMAP = 3;
constexpr BYTE ODF_MEMO_DATAFILE = 4;
constexpr BYTE ODF_MEMO_JPEG = 5;
constexpr BYTE ODF_MEMO_USERDATA = 6;
constexpr BYTE ODF_MEMO_UNICODE = 7;
constexpr BYTE ODF_MEMO_WAVE = 8;
constexpr BYTE ODF_MEMO_DEX = 9;

constexpr int kMemoRefSize = 10;
constexpr int kMemoBlockHeaderSize = 12;

// The 10-byte value of a memo field: kind at 0, an unread byte at 1, the
// first block's offset at 2 (0 = no value) and the value's size at 6.
struct TODFMemoRef {
  BYTE Kind = 0;
  std::int32_t Start = 0;
  std::int32_t Size = 0;

  static TODFMemoRef Read(const BYTE* Bytes);
};

// "(None)", "(Normal Text)", ... as a memo field shows itself.
const char* MemoDisplayText(const TODFMemoRef& Ref);

// The checks that refuse a memo value (TODFFile::GetMemoData and
// ReadMemoBlocks); the one that refused is LastRefusal<TMemoGuard>().
enum class TMemoGuard {
  None,
  Open,    // the memo file cannot be opened or read
  Size,    // a value larger than the memo file
  Place,   // a block outside the file
  Loop,    // a block the chain has visited already
  Length,  // a block shorter than its header or past the file
};

// Reads the chain that starts at Start into Dest (Size bytes at most are
// written). The number of data bytes read, or -1 when the chain leaves the
// file, has a block shorter than its header, revisits a block, or the
// stream fails.
std::int32_t ReadMemoBlocks(TStream& Stream, BYTE* Dest, std::int32_t Start, std::int32_t Size);

// The value of a memo field of kind 1 up to its first NUL; empty otherwise.
std::string GetMemoText(TODFFile& Table, const char* FieldName);
