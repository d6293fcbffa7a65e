#include "tabledb/files/MemoFile.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Streams.h"
#include "tabledb/files/ODFFile.h"

TODFMemoRef TODFMemoRef::Read(const BYTE* Bytes) {
  TODFMemoRef ref;
  ref.Kind = Bytes[0];
  ref.Start = le::GetI32(Bytes + 2);
  ref.Size = le::GetI32(Bytes + 6);
  return ref;
}

const char* MemoDisplayText(const TODFMemoRef& Ref) {
  static constexpr const char* kTexts[] = {
      "(None)",         "(Normal Text)",       "(Formatted Text)", "(Bitmap)",    "(Data File)",
      "(JPEG Picture)", "(User-defined data)", "(Unicode)",        "(Wave data)", "(DEX Picture)"};
  if (Ref.Size < 1) return kTexts[ODF_MEMO_NONE];
  return Ref.Kind <= ODF_MEMO_DEX ? kTexts[Ref.Kind] : "(Unknown)";
}

namespace {

// -1, with the check that refused recorded.
std::int32_t Refused(TMemoGuard guard) {
  Refuse(guard);
  return -1;
}

}  // namespace

// A block: 4 unread bytes, its length with this 12-byte header (signed
// 32-bit at 4), the offset of the value's next block (signed 32-bit at 8,
// 0 = last), then length - 12 data bytes.
std::int32_t ReadMemoBlocks(TStream& Stream, BYTE* Dest, std::int32_t Start, std::int32_t Size) {
  TRefusal<TMemoGuard>::Clear();
  try {
    const std::int64_t fileSize = Stream.Size();
    std::set<std::int64_t> visited;
    std::int64_t remaining = Size;
    std::int64_t offset = Start;
    std::int32_t total = 0;
    for (;;) {
      if (offset < 0 || offset + kMemoBlockHeaderSize > fileSize) return Refused(TMemoGuard::Place);
      if (!visited.insert(offset).second) return Refused(TMemoGuard::Loop);
      BYTE header[kMemoBlockHeaderSize];
      Stream.SetPosition(offset);
      Stream.ReadBuffer(header, kMemoBlockHeaderSize);
      const std::int32_t length = le::GetI32(header + 4);
      const std::int32_t next = le::GetI32(header + 8);
      if (length < kMemoBlockHeaderSize || offset + length > fileSize) return Refused(TMemoGuard::Length);
      const std::int32_t copied = std::min(length - kMemoBlockHeaderSize, Size - total);
      Stream.ReadBuffer(Dest + total, copied);
      total += copied;
      remaining -= length;
      if (remaining == 0 || next == 0 || total >= Size) return total;
      offset = next;
    }
  } catch (const EStreamError&) {
    return Refused(TMemoGuard::Open);
  }
}

std::string GetMemoText(TODFFile& Table, const char* FieldName) {
  const BYTE* ref = Table.FieldMemoRef(FieldName);
  if (ref == nullptr || TODFMemoRef::Read(ref).Kind != ODF_MEMO_TEXT) return std::string();
  std::int32_t count = 0;
  const HGLOBAL block = Table.GetMemoData(FieldName, &count);
  if (block == 0) return std::string();
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  std::string text(bytes, strnlen(bytes, static_cast<std::size_t>(count)));
  GlobalUnlock(block);
  GlobalFree(block);
  return text;
}
