// Reading outside bytes in order: every field is checked against the bytes
// that are left before it is read, and one that does not fit throws the
// reader's own error (constructed from words and a guard) naming kCut.
// A reader catches that error once, where its public call answers, and turns
// it into the result its call defines. Numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/ByteOrder.h"

template <class Error, auto kCut>
class TByteCursor {
 public:
  using Guard = decltype(kCut);

  // A null `bytes` reads as no bytes.
  TByteCursor(const std::uint8_t* bytes, std::size_t size, std::size_t position = 0)
      : bytes_(bytes), size_(bytes ? size : 0), position_(position) {
    if (position_ > size_) Refuse("start", kCut);
  }

  std::uint8_t U8() { return *Bytes(1); }
  std::uint16_t U16() { return le::Get16(Field(2, "16-bit field")); }
  std::int16_t I16() { return std::int16_t(U16()); }
  std::uint32_t U32() { return le::Get32(Field(4, "32-bit field")); }
  std::int32_t I32() { return std::int32_t(U32()); }
  // The next count bytes; the position moves past them.
  const std::uint8_t* Bytes(std::size_t count) { return Field(count, "block"); }
  void Skip(std::size_t count) { Bytes(count); }

  // Throws with `guard` unless count bytes are left, for a block of several
  // fields that one check of the reader answers for.
  void Need(std::size_t count, Guard guard) const {
    if (count > Left()) Refuse("block", guard);
  }
  // The same for count records of recordSize bytes, however large count is.
  void NeedEach(std::size_t count, std::size_t recordSize, Guard guard) const {
    if (count > Left() / recordSize) Refuse("records", guard);
  }

  // The count bytes at `offset` from the start, wherever the position
  // stands; null when they do not lie within the bytes.
  const std::uint8_t* At(std::size_t offset, std::size_t count) const {
    return offset <= size_ && count <= size_ - offset ? bytes_ + offset : nullptr;
  }

  std::size_t Position() const { return position_; }
  std::size_t Size() const { return size_; }
  std::size_t Left() const { return size_ - position_; }

 private:
  const std::uint8_t* Field(std::size_t count, const char* what) {
    if (count > Left()) Refuse(what, kCut);
    const std::uint8_t* start = bytes_ + position_;
    position_ += count;
    return start;
  }

  [[noreturn]] void Refuse(const char* what, Guard guard) const {
    throw Error(std::string(what) + " runs past the end at " + std::to_string(position_), guard);
  }

  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t position_;
};
