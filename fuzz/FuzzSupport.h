// What every fuzz target shares: the seeds its seed writer gives, and a
// little help for readers that take a file name or several values from one
// input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vxfuzz {

using Bytes = std::vector<std::uint8_t>;
// File name (without folder) and bytes of each seed.
using Seeds = std::vector<std::pair<std::string, Bytes>>;

// The bytes of one input taken from the front; past the end every value is 0.
class Input final {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t Word() { return std::uint16_t(Byte() | (Byte() << 8)); }
  const std::uint8_t* Rest() const { return data_ + at_; }
  std::size_t RestSize() const { return size_ - at_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A file of this process holding `bytes`, for readers that take a file
// name; the same name is rewritten by each call with the same `name`.
std::string WriteTempFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// A seed whose first byte picks the reader or its options, then `rest`.
Bytes Prefixed(std::uint8_t first, const Bytes& rest);

}  // namespace vxfuzz
