// A table's file read through a buffer: a record read near the last one
// comes from memory, a run of records is read ahead in one piece, and a
// seek costs nothing until the file is reached. Writes go straight through,
// each as the single write it was, so a failure is still reported by the
// call that made it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Streams.h"

class TBufferedStream : public TStream {
 public:
  explicit TBufferedStream(std::unique_ptr<TStream> Inner);

  std::int32_t Read(void* Buffer, std::int32_t Count) override;
  std::int32_t Write(const void* Buffer, std::int32_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(std::int64_t Size) override;

 private:
  bool Holds(std::int64_t Pos, std::int32_t Count) const;
  bool BufferIsCurrent() const;
  void Fill(std::int32_t Count);
  void PlaceInner(std::int64_t Pos);
  void CopyWrittenBytes(const BYTE* Bytes, std::int32_t Count);

  std::unique_ptr<TStream> inner_;
  std::int64_t position_ = 0;
  // Where the inner stream stands; -1 when unknown.
  std::int64_t innerPosition_ = -1;
  std::vector<BYTE> buffer_;
  std::int64_t bufferStart_ = 0;
  std::int64_t bufferLength_ = 0;
  std::uint64_t bufferGeneration_ = 0;
};
