// Hyperlinks of a document: ranges of text positions that lead to a target
// text. The list follows every insertion and deletion of the text.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/lists/LinkList.h"
#include "platform/base/WinTypes.h"

namespace vxedit {

// Stored as 268 bytes: i32 start, i32 end (inclusive), i32 data value,
// char[256] target (NUL-terminated).
constexpr std::size_t kLinkRecordSize = 268;
constexpr std::size_t kMaxTargetLength = 255;

// A stored position after `delta` characters were inserted (negative:
// deleted); a deletion brings positions inside it back to `floor`. Stored
// positions may be anything; they saturate instead of wrapping.
LONG ShiftPosition(LONG value, LONG delta, LONG floor);

struct TLinkRecord {
  LONG Start = 0;
  LONG End = 0;
  LONG Data = 0;
  std::string Target;  // at most 255 characters
};

// The 268 bytes of one link (the host reads the target at offset 12).
void WriteLinkRecord(const TLinkRecord& link, BYTE* record);

class TLinkItem final : public TItemNode {
 public:
  explicit TLinkItem(const TLinkRecord& record) : Record(record) {}
  TLinkRecord Record;
};

class THyperLinks final : public TLinkList {
 public:
  // Removes the links that start or end within the range, then appends.
  void AddLink(LONG start, LONG end, LONG data, const std::string& target);
  void RemoveOverlapping(LONG start, LONG end);
  // The first link holding the position, or null.
  TLinkItem* LinkAt(LONG position) const;
  // After `delta` characters were inserted at the position (negative: that
  // many deleted from it).
  void AdjustForEdit(LONG position, LONG delta);

  // 0 without links, else 2 + 268 × count.
  std::size_t TableSize() const;
  std::size_t WriteTable(BYTE* image, std::size_t offset) const;
  // A u16 count and the records from `offset`; false, and nothing added,
  // when they do not fit in `size` bytes.
  bool ReadTable(const BYTE* image, std::size_t size, std::size_t& offset);
};

}  // namespace vxedit
