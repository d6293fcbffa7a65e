// Memory for a file's bytes copied whole and read from there, for an index
// kept in memory: bulk memory whose pages are put in place before the bytes
// are copied in, so that a copy of tens of megabytes costs its copying and
// not a fault a page. The copy is read only: it has the size it was made
// with.
#pragma once

#include <cstdint>

#include "platform/base/BulkMemory.h"
#include "platform/base/WinTypes.h"
#include "platform/files/Streams.h"

class TFileCopy final : public TStream {
 public:
  // Size bytes, zero until the copy is made in Memory(); throws
  // std::bad_alloc when no memory can be had for them.
  explicit TFileCopy(std::int64_t Size);
  BYTE* Memory() { return memory_.Bytes(); }

  std::int32_t Read(void* Buffer, std::int32_t Count) override;
  // Writes nothing: the copy keeps what the file held.
  std::int32_t Write(const void* Buffer, std::int32_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  // Only the size the copy has.
  void SetSize(std::int64_t Size) override;

 private:
  TBulkMemory memory_;
  std::int64_t position_ = 0;
};
