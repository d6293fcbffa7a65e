// Reads of a file where the bytes stand, for readers that read a file in
// place, not whole (a table, its index and memo file, a character file, a
// jpeg library). Every read is checked against the file's size, taken once
// when the reads are made (a reader of a file that others write makes them
// under the hold it reads under: a size taken before it is stale after it),
// and one that does not fit, or that the file fails under, throws the
// reader's own refusal naming its check; the reader's public call records it
// once (RefusedAs).
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/ReadRefusal.h"
#include "platform/files/Streams.h"

template <class Guard>
class TFileReads final {
 public:
  using ERefusal = EReadRefusal<Guard>;

  // Unreadable names the check for a file that fails under a read or whose
  // size cannot be had.
  TFileReads(TStream& Stream, Guard Unreadable)
      : stream_(Stream), unreadable_(Unreadable), size_(Answered([&] { return Stream.Size(); })) {
    if (size_ < 0) throw ERefusal("a file without a size", unreadable_);
  }
  // Over the first Size bytes only: the part the reader knows the file holds.
  TFileReads(TStream& Stream, Guard Unreadable, std::int64_t Size)
      : stream_(Stream), unreadable_(Unreadable), size_(Size) {}

  std::int64_t Size() const { return size_; }

  // Throws with Past unless Count bytes lie at Offset.
  void Need(std::int64_t Offset, std::int64_t Count, Guard Past) const {
    if (Offset < 0 || Count < 0 || Offset > size_ || Count > size_ - Offset)
      throw ERefusal(std::to_string(Count) + " bytes at " + std::to_string(Offset) + " run past the end",
                     Past);
  }

  void Read(std::int64_t Offset, void* Into, std::int32_t Count, Guard Past) {
    Need(Offset, Count, Past);
    Answered([&] {
      stream_.SetPosition(Offset);
      stream_.ReadBuffer(Into, Count);
      return Count;
    });
  }

 private:
  template <class Step>
  auto Answered(Step step) const {
    try {
      return step();
    } catch (const EStreamError& error) {
      throw ERefusal(error.what(), unreadable_);
    }
  }

  TStream& stream_;
  Guard unreadable_;
  std::int64_t size_;
};
