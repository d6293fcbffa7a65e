// zlib streams (2-byte header, deflate data, Adler-32) of whole blocks: made
// through zlib, inflated whole through libdeflate (the faster inflate) once
// the size is known, and a bounded inflater that reads the first bytes of a
// stream (where a picture's size is written) and never produces more than
// its caller asks for.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/WinTypes.h"

// The block deflated at level 9; empty when zlib fails.
std::vector<BYTE> DeflateBest(std::span<const BYTE> data);
// The most bytes DeflateBest can turn `size` bytes into.
std::uint64_t DeflateBound(std::uint64_t size);
// The most bytes a stream of `size` stored bytes can inflate to.
std::uint64_t InflateBound(std::uint64_t size);
// Inflates the whole stream into exactly `size` bytes; false when it is
// damaged, fails its checksum, or holds fewer or more bytes.
bool InflateWhole(std::span<const BYTE> stream, BYTE* target, std::size_t size);

class TInflater final {
 public:
  explicit TInflater(std::span<const BYTE> stream);
  ~TInflater();
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  // Inflates exactly `count` more bytes; false when the stream ends before or
  // is damaged.
  bool Read(BYTE* target, std::size_t count);
  // Appends everything up to the end of the stream to `out` and ignores the
  // bytes that follow the stream; false when the stream is damaged or its
  // bytes end first.
  bool ReadToEnd(std::vector<BYTE>& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
