// Little-endian fields of one metafile record, read in order and never
// past the record's end: a read that would leave it gives 0 and marks the
// reader failed, so a short record is found once, after its fields.
#pragma once

#include <cstddef>

#include "platform/base/ByteOrder.h"
#include "platform/base/WinTypes.h"

class RecordReader final {
 public:
  RecordReader(const BYTE* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  WORD U16() { return Field<2>() ? le::Get16(bytes_ + at_ - 2) : 0; }
  SHORT S16() { return SHORT(U16()); }
  DWORD U32() { return Field<4>() ? le::Get32(bytes_ + at_ - 4) : 0; }
  LONG S32() { return LONG(U32()); }
  BYTE U8() { return Field<1>() ? bytes_[at_ - 1] : 0; }
  // `count` bytes from the reading position, or null when fewer are left.
  const BYTE* Take(std::size_t count) {
    if (count > size_ - at_) {
      failed_ = true;
      return nullptr;
    }
    at_ += count;
    return bytes_ + at_ - count;
  }
  void Skip(std::size_t count) { Take(count); }
  // `count` bytes at an offset from the start of the record.
  const BYTE* At(std::size_t offset, std::size_t count) const {
    return offset <= size_ && count <= size_ - offset ? bytes_ + offset : nullptr;
  }
  std::size_t Remaining() const { return size_ - at_; }
  std::size_t Position() const { return at_; }
  bool Failed() const { return failed_; }

 private:
  template <std::size_t N>
  bool Field() {
    return Take(N) != nullptr;
  }

  const BYTE* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

inline bool Ok(const RecordReader& in) { return !in.Failed(); }
