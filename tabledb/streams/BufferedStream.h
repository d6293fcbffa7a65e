// A table's file read through a buffer: a record read near the last one
// comes from memory, a run of records is read ahead in one piece, and a
// seek costs nothing until the file is reached. A block read around a
// record away from the buffer is kept in the table's block cache, when the
// stream has one, so that the next read of it (the next search through an
// index) comes from memory. Writes go straight through, each as the single
// write it was, so a failure is still reported by the call that made it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/files/Streams.h"
#include "tabledb/streams/BlockCache.h"

class TBufferedStream final : public TStream {
 public:
  // Cache (may be null) keeps the blocks under Slot; the slot's blocks of an
  // earlier file are dropped.
  explicit TBufferedStream(std::unique_ptr<TStream> Inner, std::shared_ptr<TBlockCache> Cache = nullptr,
                           int Slot = TBlockCache::kData);

  // Changes whenever any buffered stream writes: what was read through one
  // at the same generation is still what the files hold.
  static std::uint64_t WriteGeneration();
  // Makes every buffer and cached block be read again: the files were
  // changed by another process.
  static void FilesChangedElsewhere();

  std::int32_t Read(void* Buffer, std::int32_t Count) override;
  std::int32_t Write(const void* Buffer, std::int32_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(std::int64_t Size) override;

 private:
  bool Holds(std::int64_t Pos, std::int32_t Count) const;
  bool BufferIsCurrent() const;
  void Fill(std::int32_t Count);
  bool FillFromCache(std::int64_t Start, std::int32_t Count);
  void ReadInner(std::int64_t Start, std::int64_t Length);
  void PlaceInner(std::int64_t Pos);
  void CopyWrittenBytes(const BYTE* Bytes, std::int32_t Count);

  std::unique_ptr<TStream> inner_;
  std::int64_t position_ = 0;
  // Where the inner stream stands; -1 when unknown.
  std::int64_t innerPosition_ = -1;
  std::shared_ptr<TBlockCache> cache_;
  int slot_ = TBlockCache::kData;
  // The buffered bytes: the stream's own run, or a block the cache holds.
  std::vector<BYTE> buffer_;
  std::shared_ptr<const TBlockCache::TBlock> cached_;
  const BYTE* data_ = nullptr;
  std::int64_t bufferStart_ = 0;
  std::int64_t bufferLength_ = 0;
  std::uint64_t bufferGeneration_ = 0;
};
