// A BITMAPINFO taken from outside bytes (a resource, a metafile record):
// its header, masks and colour table checked against the block they came
// in and copied into aligned storage, with the size of the rows it names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"

class DibInfoBlock final {
 public:
  // False unless a header of at least 40 bytes and its table lie within
  // `size` bytes and describe a picture this layer draws.
  bool Read(const BYTE* bytes, std::size_t size, UINT usage);

  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(storage_.data()); }
  // Bytes of the header and table in the block; the rows of a packed DIB
  // follow them.
  std::size_t InfoSize() const { return infoSize_; }
  std::size_t ImageSize() const { return imageSize_; }

 private:
  std::vector<std::uint32_t> storage_;
  std::size_t infoSize_ = 0;
  std::size_t imageSize_ = 0;
};
