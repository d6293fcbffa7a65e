/*
 * Keeps the document's links as ranges of positions with inclusive ends, moves them along with
 * each edit, and stores them as fixed-size records behind a 16-bit count. AdjustForEdit has to
 * hear of every edit in order, as each shift starts from the positions the last one left. Writing
 * needs TableSize bytes at the offset; reading adds to the links already held.
 */
#include "editor/model/HyperLinks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "editor/model/SectionCursor.h"
#include "platform/base/ByteOrder.h"

namespace vxedit {

namespace {

constexpr std::size_t kTargetAt = 12;

TLinkItem* Next(const TItemNode* node) { return static_cast<TLinkItem*>(node->Next); }

}  // namespace

LONG ShiftPosition(LONG value, LONG delta, LONG floor) {
  // Added in 64 bits, so that extreme stored values cannot wrap before they are clamped. Value 10
  // with delta -5 and floor 8 gives 8, not 5.
  const std::int64_t moved = std::int64_t(value) + delta;
  return LONG(std::clamp<std::int64_t>(delta < 0 ? std::max<std::int64_t>(moved, floor) : moved, INT32_MIN,
                                       INT32_MAX));
}

void THyperLinks::AddLink(LONG start, LONG end, LONG data, const std::string& target) {
  RemoveOverlapping(start, end);
  Add(new TLinkItem(TLinkRecord{start, end, data, target.substr(0, kMaxTargetLength)}));
}

void THyperLinks::RemoveOverlapping(LONG start, LONG end) {
  for (auto* item = static_cast<TLinkItem*>(First); item != nullptr;) {
    // Read before Delete can take the item away.
    TLinkItem* const next = Next(item);
    const TLinkRecord& r = item->Record;
    if ((r.Start >= start && r.Start <= end) || (r.End >= start && r.End <= end)) Delete(item);
    item = next;
  }
}

TLinkItem* THyperLinks::LinkAt(LONG position) const {
  for (auto* item = static_cast<TLinkItem*>(First); item != nullptr; item = Next(item)) {
    if (item->Record.Start <= position && position <= item->Record.End) return item;
  }
  return nullptr;
}

void THyperLinks::AdjustForEdit(LONG position, LONG delta) {
  for (auto* item = static_cast<TLinkItem*>(First); item != nullptr;) {
    TLinkItem* const next = Next(item);
    TLinkRecord& r = item->Record;
    // A deletion takes what lay in the deleted range: an end inside it comes
    // back to the character before, a start inside it to the deletion point.
    if (position < r.Start) r.Start = ShiftPosition(r.Start, delta, position);
    // Deleting 4 characters at 8 turns a link 10..14 into 8..10. Text inserted exactly at a link's
    // start joins the link, since the end moves and the start does not: 3 characters at 5 make
    // 5..9 into 5..12.
    if (r.End >= position) r.End = ShiftPosition(r.End, delta, position - 1);
    // A link deleted whole ends up reversed: 10..11 after 6 characters go at 8 becomes 8..7.
    if (r.Start > r.End) Delete(item);
    item = next;
  }
}

void WriteLinkRecord(const TLinkRecord& link, BYTE* record) {
  std::memset(record, 0, kLinkRecordSize);
  le::Put32(record, DWORD(link.Start));
  le::Put32(record + 4, DWORD(link.End));
  le::Put32(record + 8, DWORD(link.Data));
  // At most 255 bytes are copied into the 256 at the end, so the zero fill always leaves a
  // terminating NUL.
  std::memcpy(record + kTargetAt, link.Target.data(), std::min(link.Target.size(), kMaxTargetLength));
}

std::size_t THyperLinks::TableSize() const {
  return Count == 0 ? 0 : 2 + kLinkRecordSize * std::size_t(Count);
}

std::size_t THyperLinks::WriteTable(BYTE* image, std::size_t offset) const {
  // Not even a zero count is written, which matches TableSize; the stored form must tell elsewhere
  // that there is no table.
  if (Count == 0) return offset;
  le::Put16(image + offset, WORD(Count));
  offset += 2;
  for (auto* item = static_cast<TLinkItem*>(First); item != nullptr; item = Next(item)) {
    WriteLinkRecord(item->Record, image + offset);
    offset += kLinkRecordSize;
  }
  return offset;
}

bool THyperLinks::ReadTable(const BYTE* image, std::size_t size, std::size_t& offset) {
  return RefusedAsFalse<TSectionGuard>([&] {
    TSectionCursor in(image, size, offset);
    const std::size_t count = in.U16();
    // Room for all records is checked before the first Add, so a short table leaves the list and
    // `offset` as they were.
    in.NeedEach(count, kLinkRecordSize, TSectionGuard::Cut);
    for (std::size_t i = 0; i < count; ++i) {
      const BYTE* p = in.Bytes(kLinkRecordSize);
      const char* target = reinterpret_cast<const char*>(p + kTargetAt);
      Add(new TLinkItem(TLinkRecord{le::GetI32(p), le::GetI32(p + 4), le::GetI32(p + 8),
                                    std::string(target, strnlen(target, kMaxTargetLength))}));
    }
    offset = in.Position();
    return true;
  });
}

}  // namespace vxedit
