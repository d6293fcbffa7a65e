#include "tabledb/streams/BufferedStream.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// A block read for a record away from the buffer, and the run read ahead
// when reading goes on from the buffer's end.
constexpr std::int64_t kBlockSize = TBlockCache::kBlockSize;
constexpr std::int64_t kReadAheadSize = 64 * 1024;

// Counts the writes of every buffered stream, so that a buffer filled before
// another table object wrote to the file is read again: a record changed
// through one object is seen by another once that one reads it again.
std::atomic<std::uint64_t> writeGeneration{1};

}  // namespace

TBufferedStream::TBufferedStream(std::unique_ptr<TStream> Inner, std::shared_ptr<TBlockCache> Cache, int Slot)
    : inner_(std::move(Inner)), cache_(std::move(Cache)), slot_(Slot) {
  if (cache_) cache_->Forget(slot_);
}

std::uint64_t TBufferedStream::WriteGeneration() { return writeGeneration.load(std::memory_order_relaxed); }

void TBufferedStream::FilesChangedElsewhere() { writeGeneration.fetch_add(1, std::memory_order_relaxed); }

// Marked hot: every table write step runs it (why: docs/architecture.md, tables).
[[gnu::hot]] bool TBufferedStream::BufferIsCurrent() const {
  return bufferLength_ > 0 && bufferGeneration_ == writeGeneration.load(std::memory_order_relaxed);
}

bool TBufferedStream::Holds(std::int64_t Pos, std::int32_t Count) const {
  return BufferIsCurrent() && Pos >= bufferStart_ && Pos + Count <= bufferStart_ + bufferLength_;
}

[[gnu::hot]] void TBufferedStream::PlaceInner(std::int64_t Pos) {
  if (innerPosition_ == Pos) return;
  innerPosition_ = -1;
  innerPosition_ = inner_->Seek(Pos, soBeginning);
}

void TBufferedStream::ReadInner(std::int64_t Start, std::int64_t Length) {
  if (static_cast<std::int64_t>(buffer_.size()) < Length) buffer_.resize(static_cast<std::size_t>(Length));
  bufferLength_ = 0;
  cached_.reset();
  data_ = buffer_.data();
  PlaceInner(Start);
  innerPosition_ = -1;
  const std::int32_t read = inner_->Read(buffer_.data(), static_cast<std::int32_t>(Length));
  innerPosition_ = Start + read;
  bufferStart_ = Start;
  bufferLength_ = read;
  bufferGeneration_ = writeGeneration.load(std::memory_order_relaxed);
}

// A read inside one block takes the block from the cache, or reads it and
// leaves it there.
bool TBufferedStream::FillFromCache(std::int64_t Start, std::int32_t Count) {
  if (!cache_ || position_ + Count > Start + kBlockSize) return false;
  const std::uint64_t generation = writeGeneration.load(std::memory_order_relaxed);
  std::shared_ptr<const TBlockCache::TBlock> block = cache_->Find(slot_, Start / kBlockSize, generation);
  if (!block) {
    std::shared_ptr<TBlockCache::TBlock> read = cache_->Reusable(slot_, Start / kBlockSize);
    PlaceInner(Start);
    innerPosition_ = -1;
    read->Length = inner_->Read(read->Bytes.data(), static_cast<std::int32_t>(kBlockSize));
    innerPosition_ = Start + read->Length;
    block = read;
    cache_->Store(slot_, Start / kBlockSize, generation, block);
  }
  cached_ = block;
  data_ = block->Bytes.data();
  bufferStart_ = Start;
  bufferLength_ = block->Length;
  bufferGeneration_ = generation;
  return true;
}

// Reading on from the buffer reads a run ahead; a read elsewhere reads the
// block around it.
void TBufferedStream::Fill(std::int32_t Count) {
  const bool onward =
      BufferIsCurrent() && position_ >= bufferStart_ && position_ <= bufferStart_ + bufferLength_;
  const std::int64_t start = onward ? position_ : position_ / kBlockSize * kBlockSize;
  if (!onward && FillFromCache(start, Count)) return;
  ReadInner(start, std::max(onward ? kReadAheadSize : kBlockSize, position_ + Count - start));
}

std::int32_t TBufferedStream::Read(void* Buffer, std::int32_t Count) {
  if (Count <= 0) return 0;
  if (!Holds(position_, Count)) {
    if (Count >= kBlockSize) {
      PlaceInner(position_);
      innerPosition_ = -1;
      const std::int32_t read = inner_->Read(Buffer, Count);
      position_ += read;
      innerPosition_ = position_;
      return read;
    }
    Fill(Count);
  }
  const std::int64_t available = std::clamp<std::int64_t>(bufferStart_ + bufferLength_ - position_, 0, Count);
  if (available == 0) return 0;
  std::memcpy(Buffer, data_ + (position_ - bufferStart_), static_cast<std::size_t>(available));
  position_ += available;
  return static_cast<std::int32_t>(available);
}

// The buffer takes the bytes that reached the file, so that it stays
// current for this stream while every other one reads again; a block shared
// through the cache is let go instead.
[[gnu::hot]] std::int32_t TBufferedStream::Write(const void* Buffer, std::int32_t Count) {
  if (Count <= 0) return 0;
  const bool current = BufferIsCurrent() && !cached_;
  PlaceInner(position_);
  innerPosition_ = -1;
  const std::int32_t written = inner_->Write(Buffer, Count);
  innerPosition_ = position_ + written;
  const std::uint64_t generation = writeGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
  if (current) {
    CopyWrittenBytes(static_cast<const BYTE*>(Buffer), written);
    bufferGeneration_ = generation;
  } else {
    bufferLength_ = 0;
    cached_.reset();
  }
  position_ += written;
  return written;
}

[[gnu::hot]] void TBufferedStream::CopyWrittenBytes(const BYTE* Bytes, std::int32_t Count) {
  const std::int64_t from = std::max(position_, bufferStart_);
  const std::int64_t to = std::min(position_ + Count, bufferStart_ + bufferLength_);
  if (from < to)
    std::memcpy(buffer_.data() + (from - bufferStart_), Bytes + (from - position_),
                static_cast<std::size_t>(to - from));
}

[[gnu::hot]] std::int64_t TBufferedStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t target = 0;
  switch (Origin) {
    case soBeginning:
      target = Offset;
      break;
    case soCurrent:
      target = position_ + Offset;
      break;
    case soEnd:
      innerPosition_ = -1;
      target = inner_->Seek(Offset, soEnd);
      innerPosition_ = target;
      break;
  }
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

void TBufferedStream::SetSize(std::int64_t Size) {
  bufferLength_ = 0;
  writeGeneration.fetch_add(1, std::memory_order_relaxed);
  innerPosition_ = -1;
  inner_->SetSize(Size);
  position_ = std::min(position_, Size);
}
