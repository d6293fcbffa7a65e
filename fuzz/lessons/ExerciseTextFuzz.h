// What the text exercise targets share: the input becomes a content block
// as the holder hands it over, and the kind's reader takes its text; the
// target then walks what the reader gave back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lessons/exercises/text/ExerContent.h"

namespace vxfuzz {

// How much text the pieces read hold, so that every one is used.
template <class Items>
std::size_t TextsHeld(const Items& items) {
  std::size_t held = 0;
  for (const auto& item : items) held += item.Text.size();
  return held;
}

template <class Read>
int FuzzExerciseText(const std::uint8_t* data, std::size_t size, Read read) {
  const HGLOBAL block = BytesBlock(data, size);
  volatile std::size_t held = read(TakeBlockText(block));
  (void)held;
  return 0;
}

}  // namespace vxfuzz
