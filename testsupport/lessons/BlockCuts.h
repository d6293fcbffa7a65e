// Checks every reader of a block gets: each shorter cut of a sound block is
// refused, and a block with any one byte changed is read without harm.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// read(bytes, size) reads into a fresh result and answers whether it
// succeeded.
template <class Read>
void ExpectCutsRefusedAndFlipsSafe(const std::vector<std::uint8_t>& good, Read read) {
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_FALSE(read(good.data(), length)) << "cut at " << length;
  for (size_t at = 0; at < good.size(); ++at) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] ^= 0x5A;
    read(bytes.data(), bytes.size());
  }
}
