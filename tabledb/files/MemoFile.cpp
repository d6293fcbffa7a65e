/*
 * Decodes memo references and gathers a value from its chain of blocks. ReadMemoBlocks clears the
 * last refusal and runs ReadChain, whose thrown refusals become -1 while the guard stays readable.
 * GetMemoText works from the table's side: it checks the kind, has the table load the value into a
 * global block, and copies the text out.
 */
#include "tabledb/files/MemoFile.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileReads.h"
#include "platform/files/Streams.h"
#include "tabledb/files/ODFFile.h"

TODFMemoRef TODFMemoRef::Read(const BYTE* Bytes) {
  TODFMemoRef ref;
  ref.Kind = Bytes[0];
  ref.Start = le::GetI32(Bytes + 2);
  ref.Size = le::GetI32(Bytes + 6);
  return ref;
}

const char* MemoDisplayText(const TODFMemoRef& Ref) {
  // Indexed by kind, so the order must follow the ODF_MEMO_ constants, with 9 as the last.
  static constexpr const char* kTexts[] = {
      "(None)",         "(Normal Text)",       "(Formatted Text)", "(Bitmap)",    "(Data File)",
      "(JPEG Picture)", "(User-defined data)", "(Unicode)",        "(Wave data)", "(DEX Picture)"};
  // A value without bytes shows as "(None)" whatever its kind says.
  if (Ref.Size < 1) return kTexts[ODF_MEMO_NONE];
  return Ref.Kind <= ODF_MEMO_DEX ? kTexts[Ref.Kind] : "(Unknown)";
}

namespace {

using EMemoRefusal = EReadRefusal<TMemoGuard>;
using TBlockCursor = TByteCursor<EMemoRefusal, TMemoGuard::Place>;

// A block: 4 unread bytes, its length with this 12-byte header (signed
// 32-bit at 4), the offset of the value's next block (signed 32-bit at 8,
// 0 = last), then length - 12 data bytes.
std::int32_t ReadChain(TStream& Stream, BYTE* Dest, std::int32_t Start, std::int32_t Size) {
  TFileReads<TMemoGuard> file(Stream, TMemoGuard::Open);
  std::set<std::int64_t> visited;
  std::int64_t remaining = Size;
  std::int64_t offset = Start;
  std::int32_t total = 0;
  for (;;) {
    BYTE header[kMemoBlockHeaderSize];
    file.Read(offset, header, kMemoBlockHeaderSize, TMemoGuard::Place);
    // Blocks of length 12 carry no data, so a ring of them could be followed without total ever
    // growing; the set of visited offsets stops it.
    if (!visited.insert(offset).second) throw EMemoRefusal("a block read before", TMemoGuard::Loop);
    TBlockCursor block(header, kMemoBlockHeaderSize);
    block.Skip(4);
    const std::int32_t length = block.I32();
    const std::int32_t next = block.I32();
    if (length < kMemoBlockHeaderSize)
      throw EMemoRefusal("a block shorter than its header", TMemoGuard::Length);
    file.Need(offset, length, TMemoGuard::Length);
    // With Size 100 and two blocks of length 72, the first gives 60 bytes and the second only the
    // 40 still wanted, so Dest is never overrun.
    const std::int32_t copied = std::min(length - kMemoBlockHeaderSize, Size - total);
    file.Read(offset + kMemoBlockHeaderSize, Dest + total, copied, TMemoGuard::Length);
    total += copied;
    remaining -= length;
    // A chain that ends early is no refusal: the caller gets a total below Size.
    if (remaining == 0 || next == 0 || total >= Size) return total;
    offset = next;
  }
}

}  // namespace

std::int32_t ReadMemoBlocks(TStream& Stream, BYTE* Dest, std::int32_t Start, std::int32_t Size) {
  TRefusal<TMemoGuard>::Clear();
  return RefusedAs<TMemoGuard>(-1, [&] { return ReadChain(Stream, Dest, Start, Size); });
}

std::string GetMemoText(TODFFile& Table, const char* FieldName) {
  const BYTE* ref = Table.FieldMemoRef(FieldName);
  if (ref == nullptr || TODFMemoRef::Read(ref).Kind != ODF_MEMO_TEXT) return std::string();
  std::int32_t count = 0;
  const HGLOBAL block = Table.GetMemoData(FieldName, &count);
  if (block == 0) return std::string();
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  // The text may lack a NUL, so the search for one stops at the bytes really read.
  std::string text(bytes, strnlen(bytes, static_cast<std::size_t>(count)));
  GlobalUnlock(block);
  GlobalFree(block);
  return text;
}
